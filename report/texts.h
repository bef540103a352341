// Every text of the tool that is not plain ASCII, as the code page 932 (Shift_JIS)
// bytes it writes, each beside its readable UTF-8 form, which a UTF-8 locale
// gets instead (cp932_text.h). Every Japanese character here is two bytes in
// code page 932 and two columns wide on a terminal, so both forms fill the
// same columns.
#pragma once

#include "platform/cp932_text.h"

namespace texts {

// pattern or file that is not there
inline constexpr Cp932Text kFileNotFound{
    "\203t\203@\203C\203\213\202\252\214\251\202\302\202\251\202\350\202\334\202\271\202\361 : [%s]\n",
    "ファイルが見つかりません : [%s]\n"};

// report: full path of the file
inline constexpr Cp932Text kFileNameLine{
    "\203t\203@\203C\203\213\226\274\201F[%s]\n",
    "ファイル名：[%s]\n"};

// the file cannot be opened
inline constexpr Cp932Text kOpenError{
    "TIFF\203t\203@\203C\203\213Open\210\331\217\355 : [%s]\n",
    "TIFFファイルOpen異常 : [%s]\n"};

// report: file length
inline constexpr Cp932Text kFileSizeLine{
    "  \203t\203@\203C\203\213\203T\203C\203Y\201F%llx(%llu)byte\n",
    "  ファイルサイズ：%llx(%llu)byte\n"};

// length outside 8 .. 4294967295
inline constexpr Cp932Text kSizeOver{
    "TIFF\203t\203@\203C\203\213 \203T\203C\203Y\203I\201[\203o\201[ : [%s](%llu)\n",
    "TIFFファイル サイズオーバー : [%s](%llu)\n"};

// no memory for the image
inline constexpr Cp932Text kOutOfMemory{
    "\213\363\202\253\203\201\203\202\203\212\225s\221\253\n",
    "空きメモリ不足\n"};

// short read
inline constexpr Cp932Text kReadError{
    "TIFF\203t\203@\203C\203\213\223\307\215\236\210\331\217\355 : [%s]\n",
    "TIFFファイル読込異常 : [%s]\n"};

// bad header, IFD, entry or value area
inline constexpr Cp932Text kFormatError{
    "TIFF\203t\203@\203C\203\213\214`\216\256\210\331\217\355 : [%s]\n",
    "TIFFファイル形式異常 : [%s]\n"};

// a write to standard output failed
inline constexpr Cp932Text kReportWriteError{
    "\225W\217\200\217o\227\315\217\221\215\236\210\331\217\355\n",
    "標準出力書込異常\n"};

// header block, first line
inline constexpr Cp932Text kHeaderTitle{
    " TIFF\203t\203@\203C\203\213 Header Information\n",
    " TIFFファイル Header Information\n"};

// header block: byte-order mark
inline constexpr Cp932Text kHeaderByteOrder{
    "  \203o\203C\203g\203I\201[\203_\201[\201F0x%04x(%s)\n",
    "  バイトオーダー：0x%04x(%s)\n"};

// header block: version
inline constexpr Cp932Text kHeaderVersion{
    "  \203o\201[\203W\203\207\203\223\224\324\215\206\201F0x%04x(%u)\n",
    "  バージョン番号：0x%04x(%u)\n"};

// header block: first IFD offset
inline constexpr Cp932Text kHeaderIfdOffset{
    "  IFD\203|\203C\203\223\203^   \201F0x%04x(%u)\n",
    "  IFDポインタ   ：0x%04x(%u)\n"};

// report: one IFD, " IFD:%u  エントリカウント=%u IFDポインタ=0x%x(%u)\n",
// written as the pieces between its numbers: the entry count's label...
inline constexpr Cp932Text kIfdLineEntryCount{
    "  \203G\203\223\203g\203\212\203J\203E\203\223\203g=",
    "  エントリカウント="};

// ... and the next-IFD offset's label
inline constexpr Cp932Text kIfdLinePointer{
    " IFD\203|\203C\203\223\203^=0x",
    " IFDポインタ=0x"};

// a listing cut short at the dump limit
inline constexpr Cp932Text kContinuationMarker{
    "            \201E\n",
    "            ・\n"};

// /S heading
inline constexpr Cp932Text kSummaryHeading{
    "\203t\203@\203C\203\213\226\274,IFD,ImageWidth,ImageLength,BitsPerSample,Compression,(\210\263\217k\226@),PhotometricInterpretation,(\203C\203\201\201[\203W\203f\201[\203^\202\314\216\355\227\336),XResolution,(m/n),YResolution,(m/n),ResolutionUnit,(\221\252\222\350\222P\210\312)\n",
    "ファイル名,IFD,ImageWidth,ImageLength,BitsPerSample,Compression,(圧縮法),PhotometricInterpretation,(イメージデータの種類),XResolution,(m/n),YResolution,(m/n),ResolutionUnit,(測定単位)\n"};

// compression 1
inline constexpr Cp932Text kCompressionNone{
    "\224\361\210\263\217k",
    "非圧縮"};

// compression 5
inline constexpr Cp932Text kCompressionLzw{
    "LZW\210\263\217k",
    "LZW圧縮"};

// compression 6
inline constexpr Cp932Text kCompressionJpeg{
    "JPEG\210\263\217k",
    "JPEG圧縮"};

// compression 7
inline constexpr Cp932Text kCompressionJpeg2{
    "JPEG\210\263\217k2",
    "JPEG圧縮2"};

// compression 32773
inline constexpr Cp932Text kCompressionPackbits{
    "Packbits\210\263\217k",
    "Packbits圧縮"};

// photometric 0
inline constexpr Cp932Text kPhotometricBlackIsZero{
    "\215\225\203\202\201[\203h\203\202\203m\203N\203\215",
    "黒モードモノクロ"};

// photometric 1
inline constexpr Cp932Text kPhotometricWhiteIsZero{
    "\224\222\203\202\201[\203h\203\202\203m\203N\203\215",
    "白モードモノクロ"};

// photometric 2
inline constexpr Cp932Text kPhotometricRgb{
    "RGB\203_\203C\203\214\203N\203g\203J\203\211\201[",
    "RGBダイレクトカラー"};

// photometric 3
inline constexpr Cp932Text kPhotometricPalette{
    "\203J\203\211\201[\203}\203b\203v",
    "カラーマップ"};

// photometric 4
inline constexpr Cp932Text kPhotometricMask{
    "\230_\227\235\203}\203X\203N",
    "論理マスク"};

}  // namespace texts
