/*
 * Composes the expected reports from small line functions: the file name and size lines make
 * fileLines, the header block added to them makes reportHead, and the IFD lines complete the
 * report of an empty TIFF. Literals are written in UTF-8 and converted by cp932, with format
 * filling in the numbers.
 */
#include "support/expected_text.h"

#include "pagelens_version.h"
#include "support/format.h"
#include "support/run_tool.h"

std::string shortHeading() {
    return cp932(
        "ファイル名,IFD,ImageWidth,ImageLength,BitsPerSample,Compression,(圧縮法),PhotometricInterpretation,"
        "(イメージデータの種類),XResolution,(m/n),YResolution,(m/n),ResolutionUnit,(測定単位)\n");
}

std::string fileNameLine(const std::string& fullPath) {
    // The path is joined on after the conversion: bytes that are already code page 932 may be
    // invalid as UTF-8, and cp932 would throw.
    return cp932("ファイル名：[") + fullPath + cp932("]\n");
}

std::string sizeLine(unsigned long long length) {
    // The size appears in hexadecimal and then in decimal: 14 gives e(14).
    return cp932(format("  ファイルサイズ：%llx(%llu)byte\n", length, length));
}

std::string headerBlock(Order order, uint32_t firstIfd) {
    bool ii = order == Order::II;
    return cp932(" TIFFファイル Header Information\n" +
                 format("  バイトオーダー：0x%04x(%s)\n", ii ? 0x4949 : 0x4d4d, ii ? "Little Endian" : "Big Endian") +
                 "  バージョン番号：0x002a(42)\n" + format("  IFDポインタ   ：0x%04x(%u)\n", firstIfd, firstIfd));
}

std::string fileLines(const std::string& fullPath, unsigned long long length) {
    return fileNameLine(fullPath) + sizeLine(length);
}

std::string reportHead(const std::string& fullPath, unsigned long long length, Order order, uint32_t firstIfd) {
    return fileLines(fullPath, length) + headerBlock(order, firstIfd);
}

std::string emptyTiffReport(const std::string& fullPath, Order order) {
    // 14 bytes are the 8-byte header, an entry count of 2 bytes and a next pointer of 4; the IFD
    // follows the header at 8.
    return reportHead(fullPath, 14, order, 8) + ifdLines(0, 0, 0);
}

std::string emptyTiffRow(const std::string& displayName) {
    // With no entries, the row shows the TIFF defaults for BitsPerSample (1), Compression (1) and
    // ResolutionUnit (2, inch), and 0 in the other number columns.
    return displayName + cp932(",0,0,0,1,1,非圧縮,0,黒モードモノクロ,0,0,0,0,2,inch\n");
}

std::string ifdLinesUtf8(unsigned index, unsigned count, uint32_t next) {
    return format(" IFD:%u  エントリカウント=%u IFDポインタ=0x%x(%u)\n", index, count, next, next) +
           "  No.: Tag, Type        x Cnt\n";
}

std::string ifdLines(unsigned index, unsigned count, uint32_t next) {
    return cp932(ifdLinesUtf8(index, count, next));
}

std::string entryLine(unsigned index, int tag, unsigned type, const char* typeName, uint32_t count,
                      const char* tagName, const std::string& valueText, const std::string& suffix) {
    // The widths are minimums, so a longer type or tag name widens the line and is not cut.
    return format("  %02u : %d, %u(%9s)x%2u / %17s / ", index, tag, type, typeName, count, tagName) + valueText +
           cp932(suffix) + "\n";
}

std::string notFound(const std::string& pattern) {
    return cp932("ファイルが見つかりません : [") + pattern + "]\n";
}

std::string openError(const std::string& fullPath) {
    return cp932("TIFFファイルOpen異常 : [") + fullPath + "]\n";
}

std::string sizeOver(const std::string& name, unsigned long long length) {
    return cp932("TIFFファイル サイズオーバー : [") + name + format("](%llu)\n", length);
}

std::string readError(const std::string& name) {
    return cp932("TIFFファイル読込異常 : [") + name + "]\n";
}

std::string formatError(const std::string& name) {
    return cp932("TIFFファイル形式異常 : [") + name + "]\n";
}

std::string writeFailure() {
    return cp932("標準出力書込異常\n");
}

std::string outOfMemory() {
    return cp932("空きメモリ不足\n");
}

std::string usageText() {
    // PAGELENS_VERSION must be a string literal, as it is joined to its neighbours at compile
    // time. The text is plain ASCII and needs no conversion.
    return "Pagelens  Version " PAGELENS_VERSION "\n"
           " usage: Pagelens [option] input.tif\n"
           "  [option]:\n"
           "    /S : Short\n"
           "    /N : Normal\n"
           "    /D : Detail\n"
           "    /F : Full\n";
}
