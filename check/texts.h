// Every Japanese text of pagelens-check, as the code page 932 (Shift_JIS) bytes
// the text output writes, each beside its readable UTF-8 form, which the JSON
// output carries. The finding messages are rows of the finding table
// (tiff/findings.h).
#pragma once

#include <string_view>

#include "platform/cp932_text.h"

namespace check_texts {

using texts::Cp932Text;

// same ID, more in one IFD
inline constexpr Cp932Text kOmitted{
    "\223\257\202\266\216w\223E\202\252\202\331\202\251\202\311 %llu \214\217\202\240\202\350\202\334\202\267",
    "同じ指摘がほかに %llu 件あります"};

// unreadable: not found
inline constexpr Cp932Text kNotFound{
    "\203t\203@\203C\203\213\202\252\214\251\202\302\202\251\202\350\202\334\202\271\202\361",
    "ファイルが見つかりません"};

// unreadable: not a regular file
inline constexpr Cp932Text kNotRegular{
    "\222\312\217\355\202\314\203t\203@\203C\203\213\202\305\202\315\202\240\202\350\202\334\202\271\202\361",
    "通常のファイルではありません"};

// unreadable: cannot be opened
inline constexpr Cp932Text kOpenFailed{
    "\203t\203@\203C\203\213\202\360\212J\202\257\202\334\202\271\202\361",
    "ファイルを開けません"};

// unreadable: read error
inline constexpr Cp932Text kReadFailed{
    "\203t\203@\203C\203\213\202\360\223\307\202\337\202\334\202\271\202\361",
    "ファイルを読めません"};

inline constexpr const Cp932Text* kAll[] = {
    &kOmitted, &kNotFound, &kNotRegular, &kOpenFailed, &kReadFailed,
};

}  // namespace check_texts
