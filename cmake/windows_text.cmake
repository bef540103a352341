# Writes a text file for the Windows zip: CRLF line ends, and a UTF-8 byte
# order mark where the text is not plain ASCII, so that Notepad shows it right
# whatever the system's code page.
#   cmake -DIN=file -DOUT=file [-DGROFF=groff] -P cmake/windows_text.cmake
# With GROFF given, IN is a manual page, rendered as plain text (no overstrikes).
if(DEFINED GROFF)
  if(NOT GROFF)
    message(FATAL_ERROR "groff renders the manual for the Windows zip: apt-get install groff-base")
  endif()
  execute_process(COMMAND "${GROFF}" -Kutf8 -Tutf8 -man -P-cbou "${IN}"
                  OUTPUT_VARIABLE text RESULT_VARIABLE status COMMAND_ERROR_IS_FATAL ANY)
else()
  file(READ "${IN}" text)
endif()
string(REPLACE "\r\n" "\n" text "${text}")
string(REPLACE "\n" "\r\n" text "${text}")
string(REGEX MATCH "[^\t\r\n -~]" beyond_ascii "${text}")
if(beyond_ascii)
  string(ASCII 239 187 191 byte_order_mark)
  string(PREPEND text "${byte_order_mark}")
endif()
file(WRITE "${OUT}" "${text}")
