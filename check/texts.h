// Every Japanese text of pagelens-check, as the code page 932 (Shift_JIS) bytes
// the text output writes, each beside its readable UTF-8 form, which the JSON
// output carries. The finding messages are indexed by finding ID.
#pragma once

#include <string_view>

#include "report/texts.h"
#include "tiff/findings.h"

namespace check_texts {

using texts::Cp932Text;

// not-tiff
inline constexpr Cp932Text kNotTiff{
    "TIFF \202\314\203w\203b\203_\201[\202\305\202\315\202\240\202\350\202\334\202\271\202\361 (\203o\203C\203g\203I\201[\203_\201[\202\251\203o\201[\203W\203\207\203\223\202\252\210\341\202\242\202\334\202\267)",
    "TIFF のヘッダーではありません (バイトオーダーかバージョンが違います)"};

// header-offset
inline constexpr Cp932Text kHeaderOffset{
    "IFD \202\314\203I\203t\203Z\203b\203g 0x%llx \202\252\203w\203b\203_\201[\202\314\222\206\202\251\203t\203@\203C\203\213\202\314\212O\202\360\216w\202\265\202\304\202\242\202\334\202\267",
    "IFD のオフセット 0x%llx がヘッダーの中かファイルの外を指しています"};

// ifd-null
inline constexpr Cp932Text kIfdNull{
    "\203T\203u\203f\203B\203\214\203N\203g\203\212\202\314\203|\203C\203\223\203^\202\252 0 \202\305\202\267",
    "サブディレクトリのポインタが 0 です"};

// ifd-outside
inline constexpr Cp932Text kIfdOutside{
    "\203I\203t\203Z\203b\203g 0x%llx \202\314 IFD \202\252\203t\203@\203C\203\213\202\311\216\373\202\334\202\350\202\334\202\271\202\361",
    "オフセット 0x%llx の IFD がファイルに収まりません"};

// ifd-empty
inline constexpr Cp932Text kIfdEmpty{
    "IFD \202\311\203G\203\223\203g\203\212\202\252\202\240\202\350\202\334\202\271\202\361",
    "IFD にエントリがありません"};

// ifd-loop
inline constexpr Cp932Text kIfdLoop{
    "\203I\203t\203Z\203b\203g 0x%llx \202\314 IFD \202\315\202\267\202\305\202\311\223\307\202\361\202\305\202\242\202\334\202\267 (\203\213\201[\203v)",
    "オフセット 0x%llx の IFD はすでに読んでいます (ループ)"};

// ifd-misaligned
inline constexpr Cp932Text kIfdMisaligned{
    "IFD \202\252\212\357\220\224\202\314\203I\203t\203Z\203b\203g\202\311\202\240\202\350\202\334\202\267",
    "IFD が奇数のオフセットにあります"};

// ifd-overlap
inline constexpr Cp932Text kIfdOverlap{
    "\203I\203t\203Z\203b\203g 0x%llx \202\314 IFD \202\252\202\267\202\305\202\311\223\307\202\361\202\276 IFD \202\306\217d\202\310\202\301\202\304\202\242\202\334\202\267",
    "オフセット 0x%llx の IFD がすでに読んだ IFD と重なっています"};

// ifd-deep
inline constexpr Cp932Text kIfdDeep{
    "\203T\203u\203f\203B\203\214\203N\203g\203\212\202\314\223\374\202\352\216q\202\252 %llu \222i\202\360\222\264\202\246\202\351\202\275\202\337\223\307\202\335\202\334\202\271\202\361",
    "サブディレクトリの入れ子が %llu 段を超えるため読みません"};

// ifd-oversized
inline constexpr Cp932Text kIfdOversized{
    "IFD \202\314\203G\203\223\203g\203\212\220\224 %llu \202\315\203^\203O\202\314\216\355\227\336\202\346\202\350\221\275\202\242\202\275\202\337\201A\215\305\217\211\202\314 %llu \214\302\202\276\202\257\202\360\223\307\202\335\202\334\202\267",
    "IFD のエントリ数 %llu はタグの種類より多いため、最初の %llu 個だけを読みます"};

// tag-order
inline constexpr Cp932Text kTagOrder{
    "\203^\203O %llu \202\252\221O\202\314\203^\203O %llu \202\346\202\350\217\254\202\263\202\242",
    "タグ %llu が前のタグ %llu より小さい"};

// tag-duplicate
inline constexpr Cp932Text kTagDuplicate{
    "\203^\203O %llu \202\252 IFD \202\314\222\206\202\305\217d\225\241\202\265\202\304\202\242\202\334\202\267",
    "タグ %llu が IFD の中で重複しています"};

// type-unknown
inline constexpr Cp932Text kTypeUnknown{
    "\214^\203R\201[\203h %llu \202\315\226\242\222m\202\314\214^\202\305\202\267",
    "型コード %llu は未知の型です"};

// value-outside
inline constexpr Cp932Text kValueOutside{
    "\222l (\203I\203t\203Z\203b\203g 0x%llx, %llu \203o\203C\203g) \202\252\203t\203@\203C\203\213\202\311\216\373\202\334\202\350\202\334\202\271\202\361",
    "値 (オフセット 0x%llx, %llu バイト) がファイルに収まりません"};

// value-misaligned
inline constexpr Cp932Text kValueMisaligned{
    "\222l\202\252\212\357\220\224\202\314\203I\203t\203Z\203b\203g 0x%llx \202\311\202\240\202\350\202\334\202\267",
    "値が奇数のオフセット 0x%llx にあります"};

// tag-type
inline constexpr Cp932Text kTagType{
    "\214^ %llu \202\315\202\261\202\314\203^\203O\202\311\213\226\202\263\202\352\202\304\202\242\202\334\202\271\202\361",
    "型 %llu はこのタグに許されていません"};

// tag-count
inline constexpr Cp932Text kTagCount{
    "\214\302\220\224 %llu \202\315\202\261\202\314\203^\203O\202\311\213\226\202\263\202\352\202\304\202\242\202\334\202\271\202\361 (%llu \214\302\202\314\202\315\202\270)",
    "個数 %llu はこのタグに許されていません (%llu 個のはず)"};

// value-range
inline constexpr Cp932Text kValueRange{
    "\222l %llu \202\315\202\261\202\314\203^\203O\202\311\213\226\202\263\202\352\202\304\202\242\202\334\202\271\202\361",
    "値 %llu はこのタグに許されていません"};

// tag-missing
inline constexpr Cp932Text kTagMissing{
    "\211\346\221\234\202\311\225K\227v\202\310\203^\203O\202\252\202\240\202\350\202\334\202\271\202\361",
    "画像に必要なタグがありません"};

// strip-count
inline constexpr Cp932Text kStripCount{
    "\203X\203g\203\212\203b\203v\202\251\203^\203C\203\213\202\314\220\224\202\252\215\207\202\242\202\334\202\271\202\361 (%llu \214\302\202\306 %llu \214\302)",
    "ストリップかタイルの数が合いません (%llu 個と %llu 個)"};

// strip-outside
inline constexpr Cp932Text kStripOutside{
    "\203X\203g\203\212\203b\203v\202\251\203^\203C\203\213 %llu (%llu \203o\203C\203g) \202\252\203t\203@\203C\203\213\202\311\216\373\202\334\202\350\202\334\202\271\202\361",
    "ストリップかタイル %llu (%llu バイト) がファイルに収まりません"};

// strip-empty
inline constexpr Cp932Text kStripEmpty{
    "\203X\203g\203\212\203b\203v\202\251\203^\203C\203\213 %llu \202\314\203o\203C\203g\220\224\202\252 0 \202\305\202\267",
    "ストリップかタイル %llu のバイト数が 0 です"};

// strip-short
inline constexpr Cp932Text kStripShort{
    "\224\361\210\263\217k\202\314\203X\203g\203\212\203b\203v\202\251\203^\203C\203\213 %llu \202\252 %llu \203o\203C\203g\221\253\202\350\202\334\202\271\202\361",
    "非圧縮のストリップかタイル %llu が %llu バイト足りません"};

// data-outside
inline constexpr Cp932Text kDataOutside{
    "\216w\202\265\202\304\202\242\202\351\203f\201[\203^ (\203I\203t\203Z\203b\203g 0x%llx, %llu \203o\203C\203g) \202\252\203t\203@\203C\203\213\202\311\216\373\202\334\202\350\202\334\202\271\202\361",
    "指しているデータ (オフセット 0x%llx, %llu バイト) がファイルに収まりません"};

// data-overlap
inline constexpr Cp932Text kDataOverlap{
    "%llu \203o\203C\203g\202\252\202\331\202\251\202\314\215\\\221\242\202\306\217d\202\310\202\301\202\304\202\242\202\334\202\267",
    "%llu バイトがほかの構造と重なっています"};

// data-shared
inline constexpr Cp932Text kDataShared{
    "%llu \203o\203C\203g\202\360\202\331\202\251\202\314\203t\203B\201[\203\213\203h\202\306\213\244\227L\202\265\202\304\202\242\202\334\202\267",
    "%llu バイトをほかのフィールドと共有しています"};

// ascii-unterminated
inline constexpr Cp932Text kAsciiUnterminated{
    "ASCII \202\314\222l\202\252 NUL \202\305\217I\202\355\202\301\202\304\202\242\202\334\202\271\202\361",
    "ASCII の値が NUL で終わっていません"};

// value-format
inline constexpr Cp932Text kValueFormat{
    "\222l\202\314\214`\216\256\202\252\210\341\202\242\202\334\202\267 (YYYY:MM:DD HH:MM:SS \202\314\202\315\202\270)",
    "値の形式が違います (YYYY:MM:DD HH:MM:SS のはず)"};

// bytes-unused
inline constexpr Cp932Text kBytesUnused{
    "\202\307\202\261\202\251\202\347\202\340\216Q\217\306\202\263\202\352\202\310\202\242 %llu \203o\203C\203g",
    "どこからも参照されない %llu バイト"};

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

// The message of each finding ID, in the order of FindingId.
inline constexpr const Cp932Text* kFindingMessages[] = {
    &kNotTiff, &kHeaderOffset, &kIfdNull, &kIfdOutside, &kIfdEmpty, &kIfdLoop, &kIfdMisaligned, &kIfdOverlap, &kIfdDeep, &kIfdOversized, &kTagOrder, &kTagDuplicate, &kTypeUnknown, &kValueOutside, &kValueMisaligned, &kTagType, &kTagCount, &kValueRange, &kTagMissing, &kStripCount, &kStripOutside, &kStripEmpty, &kStripShort, &kDataOutside, &kDataOverlap, &kDataShared, &kAsciiUnterminated, &kValueFormat, &kBytesUnused,
};
static_assert(std::size(kFindingMessages) == kFindingIdCount);

inline constexpr const Cp932Text* kAll[] = {
    &kNotTiff, &kHeaderOffset, &kIfdNull, &kIfdOutside, &kIfdEmpty, &kIfdLoop, &kIfdMisaligned, &kIfdOverlap, &kIfdDeep, &kIfdOversized, &kTagOrder, &kTagDuplicate, &kTypeUnknown, &kValueOutside, &kValueMisaligned, &kTagType, &kTagCount, &kValueRange, &kTagMissing, &kStripCount, &kStripOutside, &kStripEmpty, &kStripShort, &kDataOutside, &kDataOverlap, &kDataShared, &kAsciiUnterminated, &kValueFormat, &kBytesUnused,
    &kOmitted, &kNotFound, &kNotRegular, &kOpenFailed, &kReadFailed,
};

inline const Cp932Text& findingMessage(FindingId id) {
    return *kFindingMessages[static_cast<size_t>(id)];
}

}  // namespace check_texts
