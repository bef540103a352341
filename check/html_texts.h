// Every text of the HTML report, in English and in Japanese (UTF-8, as the
// page is written), one row each. A pattern takes its numbers in order as
// %llu; both forms take the same (check/text_pattern.h).
#pragma once

#include <string_view>

#include "platform/language.h"

namespace html_texts {

struct HtmlText {
    std::string_view english;
    std::string_view japanese;
};

// the page's lang attribute
inline constexpr HtmlText kLanguageTag{"en", "ja"};

// page title and heading
inline constexpr HtmlText kReportTitle{"TIFF file structure report", "TIFFファイル構造レポート"};

// summary column: file name
inline constexpr HtmlText kFileColumn{"File", "ファイル"};

// summary column: verdict
inline constexpr HtmlText kVerdictColumn{"Verdict", "判定"};

// severity; summary column of error counts
inline constexpr HtmlText kSeverityError{"Error", "エラー"};

// severity; summary column of warning counts
inline constexpr HtmlText kSeverityWarning{"Warning", "警告"};

// severity; summary column of info counts
inline constexpr HtmlText kSeverityInfo{"Info", "情報"};

// file length
inline constexpr HtmlText kSizeColumn{"Size", "サイズ"};

// number of IFDs
inline constexpr HtmlText kIfdCountColumn{"IFDs", "IFD数"};

// verdict: no finding above info
inline constexpr HtmlText kVerdictOk{"OK", "正常"};

// verdict: warnings, no error
inline constexpr HtmlText kVerdictWarnings{"Warnings", "警告あり"};

// verdict: at least one error
inline constexpr HtmlText kVerdictErrors{"Errors", "エラーあり"};

// verdict: the file could not be read
inline constexpr HtmlText kVerdictUnreadable{"Unreadable", "読み込み不可"};

// BigTIFF: yes
inline constexpr HtmlText kYes{"yes", "はい"};

// BigTIFF: no
inline constexpr HtmlText kNo{"no", "いいえ"};

// totals row, with the number of files
inline constexpr HtmlText kFilesTotal{"Total: %'llu files", "合計 %'llu ファイル"};

// legend
inline constexpr HtmlText kLegend{"Legend", "凡例"};

// byte map: the 8- or 16-byte header
inline constexpr HtmlText kKindHeader{"Header", "ヘッダ"};

// byte map: an IFD's count, entries and next pointer
inline constexpr HtmlText kKindIfdTable{"IFD table", "IFDテーブル"};

// byte map: an out-of-line value
inline constexpr HtmlText kKindValue{"Value", "値"};

// byte map: a strip or tile
inline constexpr HtmlText kKindImageData{"Image data", "画像データ"};

// byte map: other data a field points at (JPEG tables, profiles)
inline constexpr HtmlText kKindOtherData{"Other data", "その他のデータ"};

// byte map: bytes nothing refers to
inline constexpr HtmlText kKindUnreferenced{"Unreferenced", "未参照"};

// byte map: bytes claimed by more than one owner, where they may not be
inline constexpr HtmlText kKindOverlap{"Overlap", "重複"};

// byte map: the same bytes claimed whole by several fields, strips or tiles,
// which may share them
inline constexpr HtmlText kKindShared{"Shared bytes", "共有バイト"};

// owner: strip number
inline constexpr HtmlText kStrip{"strip", "ストリップ"};

// owner: tile number
inline constexpr HtmlText kTile{"tile", "タイル"};

// owner or finding: a tag without a name, with its number
inline constexpr HtmlText kTag{"tag %llu", "タグ %llu"};

// findings column: tag
inline constexpr HtmlText kTagColumn{"Tag", "タグ"};

// tooltip: first byte
inline constexpr HtmlText kStart{"Start", "開始"};

// tooltip: one past the last byte
inline constexpr HtmlText kEnd{"End", "終了"};

// tooltip: length
inline constexpr HtmlText kLength{"Length", "長さ"};

// unit after a length
inline constexpr HtmlText kBytes{"bytes", "バイト"};

// tooltip: owners not named
inline constexpr HtmlText kMoreOwners{"and %llu more", "ほか %llu 件"};

// tooltip: a shape that stands for several ranges
inline constexpr HtmlText kRangesMerged{"%llu ranges drawn as one", "%llu 個の範囲をまとめて表示"};

// note below a bar
inline constexpr HtmlText kHoverNote{"Point at a shape to see its owners, start, end and length.", "図形にポインタを重ねると、持ち主・開始・終了・長さが表示されます。"};

// note below a bar that merged ranges
inline constexpr HtmlText kMergedNote{"Neighbouring ranges narrower than a pixel are drawn as one shape.", "1ピクセルに満たない隣り合う範囲はまとめて描いています。"};

// note below a bar where small structures were widened
inline constexpr HtmlText kMinimumWidthNote{"Small structures are drawn at a minimum width so that they show (not to scale).", "小さな構造は見えるように最小幅で描いています（縮尺どおりではありません）。"};

// heading of a file's findings
inline constexpr HtmlText kFindings{"Findings", "所見"};

// a file without findings
inline constexpr HtmlText kNoFindings{"No findings.", "所見はありません。"};

// more findings than are listed: how many are, of how many
inline constexpr HtmlText kFindingsCut{"Too many findings to list: the first %llu are shown (of %llu).", "所見が多いため、最初の %llu 件のみ表示しています（全 %llu 件）。"};

// findings column: severity
inline constexpr HtmlText kSeverityColumn{"Severity", "重大度"};

// findings column: byte offset
inline constexpr HtmlText kOffsetColumn{"Offset", "オフセット"};

// findings column: message
inline constexpr HtmlText kMessageColumn{"Message", "メッセージ"};

// a file that could not be read
inline constexpr HtmlText kUnreadableNote{"This file could not be read.", "このファイルは読み込めませんでした。"};

// accessible name of a bar
inline constexpr HtmlText kByteMap{"Byte map", "バイトマップ"};

// totals: the error and warning IDs found in most files, each with its number of files
inline constexpr HtmlText kMostFrequentIds{"IDs in most files", "最も多くのファイルにある ID"};

// the views of the file list, chosen by link, without script
inline constexpr HtmlText kShow{"Show", "表示"};

// view: the files with errors, and those that could not be read
inline constexpr HtmlText kViewErrors{"errors only", "エラーのみ"};

// view: the files with errors or warnings, and those that could not be read
inline constexpr HtmlText kViewWarnings{"errors and warnings", "エラーと警告"};

// view: every file
inline constexpr HtmlText kViewAll{"all files", "すべてのファイル"};

// a file's facts: its first page's width and length in pixels
inline constexpr HtmlText kImageSizeLabel{"Image size", "画像サイズ"};

// a file's facts: bits per sample
inline constexpr HtmlText kBitDepthLabel{"Bit depth", "ビット深度"};

// a file's facts: PhotometricInterpretation
inline constexpr HtmlText kPhotometricLabel{"Photometric", "色の表し方"};

// a file's facts: compression
inline constexpr HtmlText kCompressionLabel{"Compression", "圧縮"};

// a file's facts: X and Y resolution
inline constexpr HtmlText kResolutionLabel{"Resolution", "解像度"};

// a file's facts: pages (IFDs of the chain that are no reduced image or mask)
inline constexpr HtmlText kPagesLabel{"Pages", "ページ数"};

// image size, width and length in pixels
inline constexpr HtmlText kPixels{"%'llu × %'llu px", "%'llu × %'llu ピクセル"};

// bit depth: of one sample, of several samples alike, or the first values
inline constexpr HtmlText kBits{"%s bits", "%s ビット"};

// bit depth: one sample of one bit
inline constexpr HtmlText kOneBit{"1 bit", "1 ビット"};

// pages
inline constexpr HtmlText kPageCount{"%'llu pages", "%'llu ページ"};

// one page
inline constexpr HtmlText kOnePage{"1 page", "1 ページ"};

// compression 1
inline constexpr HtmlText kUncompressed{"uncompressed", "非圧縮"};

// resolution with ResolutionUnit 1: no unit
inline constexpr HtmlText kNoUnit{"%s (no unit)", "%s (単位なし)"};

inline std::string_view textIn(const HtmlText& text, platform::Language language) {
    return language == platform::Language::Japanese ? text.japanese : text.english;
}

}  // namespace html_texts
