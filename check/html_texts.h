// Every text of the HTML report that is not plain ASCII, as the UTF-8 bytes it
// writes (spelled as escapes, so the source's own encoding cannot change them),
// each beside its readable form. A test proves the bytes are the readable text.
#pragma once

#include <string_view>

namespace html_texts {

struct Utf8Text {
    std::string_view bytes;     // UTF-8, as written to the report
    std::string_view readable;  // the same text, for people and for the test
};

// page title and heading
inline constexpr Utf8Text kReportTitle{
    "TIFF\343\203\225\343\202\241\343\202\244\343\203\253\346\247\213\351\200\240\343\203\254\343\203\235\343\203\274\343\203\210",
    "TIFFファイル構造レポート"};

// summary column: file name
inline constexpr Utf8Text kFileColumn{
    "\343\203\225\343\202\241\343\202\244\343\203\253",
    "ファイル"};

// summary column: verdict
inline constexpr Utf8Text kVerdictColumn{
    "\345\210\244\345\256\232",
    "判定"};

// severity; summary column of error counts
inline constexpr Utf8Text kSeverityError{
    "\343\202\250\343\203\251\343\203\274",
    "エラー"};

// severity; summary column of warning counts
inline constexpr Utf8Text kSeverityWarning{
    "\350\255\246\345\221\212",
    "警告"};

// severity; summary column of info counts
inline constexpr Utf8Text kSeverityInfo{
    "\346\203\205\345\240\261",
    "情報"};

// file length
inline constexpr Utf8Text kSizeColumn{
    "\343\202\265\343\202\244\343\202\272",
    "サイズ"};

// number of IFDs
inline constexpr Utf8Text kIfdCountColumn{
    "IFD\346\225\260",
    "IFD数"};

// verdict: no finding above info
inline constexpr Utf8Text kVerdictOk{
    "\346\255\243\345\270\270",
    "正常"};

// verdict: warnings, no error
inline constexpr Utf8Text kVerdictWarnings{
    "\350\255\246\345\221\212\343\201\202\343\202\212",
    "警告あり"};

// verdict: at least one error
inline constexpr Utf8Text kVerdictErrors{
    "\343\202\250\343\203\251\343\203\274\343\201\202\343\202\212",
    "エラーあり"};

// verdict: the file could not be read
inline constexpr Utf8Text kVerdictUnreadable{
    "\350\252\255\343\201\277\350\276\274\343\201\277\344\270\215\345\217\257",
    "読み込み不可"};

// BigTIFF: yes
inline constexpr Utf8Text kYes{
    "\343\201\257\343\201\204",
    "はい"};

// BigTIFF: no
inline constexpr Utf8Text kNo{
    "\343\201\204\343\201\204\343\201\210",
    "いいえ"};

// totals row
inline constexpr Utf8Text kTotal{
    "\345\220\210\350\250\210",
    "合計"};

// legend
inline constexpr Utf8Text kLegend{
    "\345\207\241\344\276\213",
    "凡例"};

// byte map: the 8- or 16-byte header
inline constexpr Utf8Text kKindHeader{
    "\343\203\230\343\203\203\343\203\200",
    "ヘッダ"};

// byte map: an IFD's count, entries and next pointer
inline constexpr Utf8Text kKindIfdTable{
    "IFD\343\203\206\343\203\274\343\203\226\343\203\253",
    "IFDテーブル"};

// byte map: an out-of-line value
inline constexpr Utf8Text kKindValue{
    "\345\200\244",
    "値"};

// byte map: a strip or tile
inline constexpr Utf8Text kKindImageData{
    "\347\224\273\345\203\217\343\203\207\343\203\274\343\202\277",
    "画像データ"};

// byte map: other data a field points at (JPEG tables, profiles)
inline constexpr Utf8Text kKindOtherData{
    "\343\201\235\343\201\256\344\273\226\343\201\256\343\203\207\343\203\274\343\202\277",
    "その他のデータ"};

// byte map: bytes nothing refers to
inline constexpr Utf8Text kKindUnreferenced{
    "\346\234\252\345\217\202\347\205\247",
    "未参照"};

// byte map: bytes claimed by more than one owner
inline constexpr Utf8Text kKindOverlap{
    "\351\207\215\350\244\207",
    "重複"};

// owner: strip number
inline constexpr Utf8Text kStrip{
    "\343\202\271\343\203\210\343\203\252\343\203\203\343\203\227",
    "ストリップ"};

// owner: tile number
inline constexpr Utf8Text kTile{
    "\343\202\277\343\202\244\343\203\253",
    "タイル"};

// owner or finding: a tag without a name
inline constexpr Utf8Text kTag{
    "\343\202\277\343\202\260",
    "タグ"};

// tooltip: first byte
inline constexpr Utf8Text kStart{
    "\351\226\213\345\247\213",
    "開始"};

// tooltip: one past the last byte
inline constexpr Utf8Text kEnd{
    "\347\265\202\344\272\206",
    "終了"};

// tooltip: length
inline constexpr Utf8Text kLength{
    "\351\225\267\343\201\225",
    "長さ"};

// unit after a length
inline constexpr Utf8Text kBytes{
    "\343\203\220\343\202\244\343\203\210",
    "バイト"};

// tooltip: "ほか N 件", before the number
inline constexpr Utf8Text kMoreOwnersBefore{
    "\343\201\273\343\201\213",
    "ほか"};

// "件", after a number of owners or findings
inline constexpr Utf8Text kCountAfter{
    "\344\273\266",
    "件"};

// tooltip: "N 個の範囲をまとめて表示", after the number
inline constexpr Utf8Text kRangesMerged{
    "\345\200\213\343\201\256\347\257\204\345\233\262\343\202\222\343\201\276\343\201\250\343\202\201\343\201\246\350\241\250\347\244\272",
    "個の範囲をまとめて表示"};

// note below a bar
inline constexpr Utf8Text kHoverNote{
    "\345\233\263\345\275\242\343\201\253\343\203\235\343\202\244\343\203\263\343\202\277\343\202\222\351\207\215\343\201\255\343\202\213\343\201\250\343\200\201\346\214\201\343\201\241\344\270\273\343\203\273\351\226\213\345\247\213\343\203\273\347\265\202\344\272\206\343\203\273\351\225\267\343\201\225\343\201\214\350\241\250\347\244\272\343\201\225\343\202\214\343\201\276\343\201\231\343\200\202",
    "図形にポインタを重ねると、持ち主・開始・終了・長さが表示されます。"};

// note below a bar that merged ranges
inline constexpr Utf8Text kMergedNote{
    "1\343\203\224\343\202\257\343\202\273\343\203\253\343\201\253\346\272\200\343\201\237\343\201\252\343\201\204\351\232\243\343\202\212\345\220\210\343\201\206\347\257\204\345\233\262\343\201\257\343\201\276\343\201\250\343\202\201\343\201\246\346\217\217\343\201\204\343\201\246\343\201\204\343\201\276\343\201\231\343\200\202",
    "1ピクセルに満たない隣り合う範囲はまとめて描いています。"};

// note below a bar where small structures were widened
inline constexpr Utf8Text kMinimumWidthNote{
    "\345\260\217\343\201\225\343\201\252\346\247\213\351\200\240\343\201\257\350\246\213\343\201\210\343\202\213\343\202\210\343\201\206\343\201\253\346\234\200\345\260\217\345\271\205\343\201\247\346\217\217\343\201\204\343\201\246\343\201\204\343\201\276\343\201\231\357\274\210\347\270\256\345\260\272\343\201\251\343\201\212\343\202\212\343\201\247\343\201\257\343\201\202\343\202\212\343\201\276\343\201\233\343\202\223\357\274\211\343\200\202",
    "小さな構造は見えるように最小幅で描いています（縮尺どおりではありません）。"};

// heading of a file's findings
inline constexpr Utf8Text kFindings{
    "\346\211\200\350\246\213",
    "所見"};

// a file without findings
inline constexpr Utf8Text kNoFindings{
    "\346\211\200\350\246\213\343\201\257\343\201\202\343\202\212\343\201\276\343\201\233\343\202\223\343\200\202",
    "所見はありません。"};

// "所見が多いため、最初の N 件のみ表示しています（全 M 件）。", before N
inline constexpr Utf8Text kFindingsCutBefore{
    "\346\211\200\350\246\213\343\201\214\345\244\232\343\201\204\343\201\237\343\202\201\343\200\201\346\234\200\345\210\235\343\201\256",
    "所見が多いため、最初の"};

// the same, between N and M
inline constexpr Utf8Text kFindingsCutMiddle{
    "\344\273\266\343\201\256\343\201\277\350\241\250\347\244\272\343\201\227\343\201\246\343\201\204\343\201\276\343\201\231\357\274\210\345\205\250",
    "件のみ表示しています（全"};

// the same, after M
inline constexpr Utf8Text kFindingsCutAfter{
    "\344\273\266\357\274\211\343\200\202",
    "件）。"};

// findings column: severity
inline constexpr Utf8Text kSeverityColumn{
    "\351\207\215\345\244\247\345\272\246",
    "重大度"};

// findings column: byte offset
inline constexpr Utf8Text kOffsetColumn{
    "\343\202\252\343\203\225\343\202\273\343\203\203\343\203\210",
    "オフセット"};

// findings column: message
inline constexpr Utf8Text kMessageColumn{
    "\343\203\241\343\203\203\343\202\273\343\203\274\343\202\270",
    "メッセージ"};

// a file that could not be read
inline constexpr Utf8Text kUnreadableNote{
    "\343\201\223\343\201\256\343\203\225\343\202\241\343\202\244\343\203\253\343\201\257\350\252\255\343\201\277\350\276\274\343\202\201\343\201\276\343\201\233\343\202\223\343\201\247\343\201\227\343\201\237\343\200\202",
    "このファイルは読み込めませんでした。"};

// accessible name of a bar
inline constexpr Utf8Text kByteMap{
    "\343\203\220\343\202\244\343\203\210\343\203\236\343\203\203\343\203\227",
    "バイトマップ"};

inline constexpr const Utf8Text* kAll[] = {
    &kReportTitle,
    &kFileColumn,
    &kVerdictColumn,
    &kSeverityError,
    &kSeverityWarning,
    &kSeverityInfo,
    &kSizeColumn,
    &kIfdCountColumn,
    &kVerdictOk,
    &kVerdictWarnings,
    &kVerdictErrors,
    &kVerdictUnreadable,
    &kYes,
    &kNo,
    &kTotal,
    &kLegend,
    &kKindHeader,
    &kKindIfdTable,
    &kKindValue,
    &kKindImageData,
    &kKindOtherData,
    &kKindUnreferenced,
    &kKindOverlap,
    &kStrip,
    &kTile,
    &kTag,
    &kStart,
    &kEnd,
    &kLength,
    &kBytes,
    &kMoreOwnersBefore,
    &kCountAfter,
    &kRangesMerged,
    &kHoverNote,
    &kMergedNote,
    &kMinimumWidthNote,
    &kFindings,
    &kNoFindings,
    &kFindingsCutBefore,
    &kFindingsCutMiddle,
    &kFindingsCutAfter,
    &kSeverityColumn,
    &kOffsetColumn,
    &kMessageColumn,
    &kUnreadableNote,
    &kByteMap,
};

}  // namespace html_texts
