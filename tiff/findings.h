// The findings of the structure check, one row per ID: its stable name (an
// interface: never renamed or reused), its default severity and its message,
// in Japanese and in English.
// A finding is made with makeFinding, which takes the severity from the row.
#pragma once

#include <cstdint>
#include <iterator>
#include <span>
#include <string_view>

#include "platform/cp932_text.h"

// The underlying value indexes the name list in severityName, so both orders must stay the same:
// Info is 0, Warning 1, Error 2.
enum class Severity : uint8_t { Info, Warning, Error };

// Each value is also the position of its row in finding_rows::kRows. No enumerator has an explicit
// number, so inserting one shifts all that follow, and its row must go in at the same place or the
// static_assert below stops the build. An enumerator added at the end needs its row too, because
// the count is taken from the rows.
enum class FindingId : uint8_t {
    // Value 0, so its row must stay first in the table.
    NotTiff,
    // The message covers two cases with one number: an offset that points into the 8-byte header,
    // such as 4, and one past the end of the file.
    HeaderOffset,
    IfdNull,
    IfdOutside,
    IfdEmpty,
    IfdLoop,
    IfdMisaligned,
    IfdOverlap,
    // The number is the nesting limit, not the depth the file reached.
    IfdDeep,
    // Takes two numbers: the entry count the IFD claims, then how many entries are read.
    IfdOversized,
    // Takes the offending tag first and the one before it second: 256 found after 257 gives 256,
    // 257.
    TagOrder,
    TagDuplicate,
    TypeUnknown,
    // Takes the offset, printed in hex, then the size in bytes. BytesTrailing takes them the other
    // way round.
    ValueOutside,
    ValueMisaligned,
    TagType,
    // Takes the count found, then the count expected.
    TagCount,
    ValueRange,
    // The message has no number; addMissing puts the tag in Finding::tag and the IFD's offset in
    // Finding::offset. It also replaces the row's Error with a severity derived from the tag
    // rule's need.
    TagMissing,
    // In checkPieces the first number is the count of the offsets table. The second is the count
    // of the byte counts table if the two differ, otherwise the number the image size calls for.
    // An image 1000 rows long with 300 rows per strip needs 4 strips, so two tables of 3 give 3
    // against 4.
    StripCount,
    // Takes the piece's index, counted from 0 across all planes, and its size. Its start goes in
    // Finding::offset, not in the message. checkPiece returns after this, so such a piece claims
    // no range and is not tested for being short.
    StripOutside,
    // Tested before the bounds, so a piece of size 0 gets this finding even if its start lies past
    // the end of the file.
    StripEmpty,
    // The second number is the shortfall, not the size: a strip that needs 3000 bytes and claims
    // 2900 gives 100. Compressed pieces do not get this finding from checkPiece, because
    // neededBytes returns 0 for them and no size is below that.
    StripShort,
    // checkJpegData raises this for an old-style JPEG stream, with the start in both
    // Finding::offset and the first detail, since the message prints it. A stream length of 0
    // raises nothing.
    DataOutside,
    DataOverlap,
    // checkPieces raises this once for an IFD that reuses another's piece tables, not once per
    // piece. The number is the length of the first range kept for the table, which is also
    // attached as Finding::other; it is not the total shared. A Warning, where DataOverlap is an
    // Error.
    DataShared,
    AsciiUnterminated,
    ValueFormat,
    BytesUnused,
    PolicyMissing,
    PolicyForbidden,
    PolicyValue,
    CogLayout,
    GeokeyDirectory,
    GeokeyMissing,
    GeokeyModel,
    // The number is in MiB, so a limit held in bytes must be divided by 1048576 before it goes
    // into the detail.
    MemoryBudget,
    FileTruncated,
    // Takes the byte count first and the offset second: 16 bytes from offset 0x1000 is 16, 0x1000.
    // Swapped, they would still print, but as the wrong quantities.
    BytesTrailing,
    // Takes the value, then the number of the tag it contradicts. That tag may be absent, so the
    // second number does not prove that the IFD has it.
    FieldConflict,
    // Uses all three details: the piece's index, the bytes its rows need, then the bytes decoded
    // before the fault. A piece that needs 3000 and fails after 1200 gives k, 3000, 1200.
    DataCorrupt,
    // Takes the same three numbers in the same order as DataCorrupt, but here the stream ends
    // early instead of failing to decode.
    DataShort,
    // Takes the compression code, then the number of pieces left undecoded, not a piece's index.
    // Info, because it tells of a limit of the decoder and not of a fault in the file.
    DecodeUnsupported,
};

// Holds views and literals only, so the table can be built at compile time and nothing in a row
// needs freeing.
struct FindingRow {
    // Repeats the row's own index, which gives rowsInIdOrder something to compare with the
    // position.
    FindingId id;
    std::string_view name;
    // Only a default: a finding may carry another severity, as those from addMissing do. Read the
    // finding's own severity when reporting it, not the row's.
    Severity severity;
    // Japanese, as code page 932 bytes beside the readable form. It takes at
    // most three numbers, in the order of Finding::detail, each as %llu, %llx or,
    // for a count of bytes, %'llu (grouped by thousands where a person reads it).
    texts::Cp932Text message;
    // The same in English, taking the same numbers, for archivists and
    // engineers: plain words, the TIFF terms, numbers with their units. Last,
    // so that a row without it still builds and the texts' test names it.
    std::string_view english = {};
};

namespace finding_rows {
using enum Severity;
// The rows sit in a namespace of their own so that using enum does not spill Info, Warning and
// Error into every file that includes this header. An octal escape ends after three digits, so in
// "\203C" the C stays a letter, where "\x83C" would take it as a further hex digit.
inline constexpr FindingRow kRows[] = {
    {FindingId::NotTiff, "not-tiff", Error,
     {"TIFF \202\314\203w\203b\203_\201[\202\305\202\315\202\240\202\350\202\334\202\271\202\361 (\203o\203C\203g\203I\201[\203_\201[\202\251\203o\201[\203W\203\207\203\223\202\252\210\341\202\242\202\334\202\267)",
      "TIFF のヘッダーではありません (バイトオーダーかバージョンが違います)"},
     "not a TIFF header (the byte order mark or the version is wrong)"},
    {FindingId::HeaderOffset, "header-offset", Error,
     {"IFD \202\314\203I\203t\203Z\203b\203g 0x%llx \202\252\203w\203b\203_\201[\202\314\222\206\202\251\203t\203@\203C\203\213\202\314\212O\202\360\216w\202\265\202\304\202\242\202\334\202\267",
      "IFD のオフセット 0x%llx がヘッダーの中かファイルの外を指しています"},
     "IFD offset 0x%llx points into the header or past the end of the file"},
    {FindingId::IfdNull, "ifd-null", Warning,
     {"\203T\203u\203f\203B\203\214\203N\203g\203\212\202\314\203|\203C\203\223\203^\202\252 0 \202\305\202\267",
      "サブディレクトリのポインタが 0 です"},
     "the pointer to a sub-IFD is 0"},
    {FindingId::IfdOutside, "ifd-outside", Error,
     {"\203I\203t\203Z\203b\203g 0x%llx \202\314 IFD \202\252\203t\203@\203C\203\213\202\311\216\373\202\334\202\350\202\334\202\271\202\361",
      "オフセット 0x%llx の IFD がファイルに収まりません"},
     "the IFD at offset 0x%llx does not fit in the file"},
    {FindingId::IfdEmpty, "ifd-empty", Error,
     {"IFD \202\311\203G\203\223\203g\203\212\202\252\202\240\202\350\202\334\202\271\202\361",
      "IFD にエントリがありません"},
     "the IFD has no entries"},
    {FindingId::IfdLoop, "ifd-loop", Error,
     {"\203I\203t\203Z\203b\203g 0x%llx \202\314 IFD \202\315\202\267\202\305\202\311\223\307\202\361\202\305\202\242\202\334\202\267 (\203\213\201[\203v)",
      "オフセット 0x%llx の IFD はすでに読んでいます (ループ)"},
     "the IFD at offset 0x%llx has been read already (a loop)"},
    {FindingId::IfdMisaligned, "ifd-misaligned", Warning,
     {"IFD \202\252\212\357\220\224\202\314\203I\203t\203Z\203b\203g\202\311\202\240\202\350\202\334\202\267",
      "IFD が奇数のオフセットにあります"},
     "the IFD starts at an odd offset, not on a word boundary"},
    {FindingId::IfdOverlap, "ifd-overlap", Error,
     {"\203I\203t\203Z\203b\203g 0x%llx \202\314 IFD \202\252\202\267\202\305\202\311\223\307\202\361\202\276 IFD \202\306\217d\202\310\202\301\202\304\202\242\202\334\202\267",
      "オフセット 0x%llx の IFD がすでに読んだ IFD と重なっています"},
     "the IFD at offset 0x%llx overlaps an IFD read before"},
    {FindingId::IfdDeep, "ifd-deep", Error,
     {"\203T\203u\203f\203B\203\214\203N\203g\203\212\202\314\223\374\202\352\216q\202\252 %llu \222i\202\360\222\264\202\246\202\351\202\275\202\337\223\307\202\335\202\334\202\271\202\361",
      "サブディレクトリの入れ子が %llu 段を超えるため読みません"},
     "sub-IFDs nested more than %llu levels deep are not read"},
    {FindingId::IfdOversized, "ifd-oversized", Error,
     {"IFD \202\314\203G\203\223\203g\203\212\220\224 %llu \202\315\203^\203O\202\314\216\355\227\336\202\346\202\350\221\275\202\242\202\275\202\337\201A\215\305\217\211\202\314 %llu \214\302\202\276\202\257\202\360\223\307\202\335\202\334\202\267",
      "IFD のエントリ数 %llu はタグの種類より多いため、最初の %llu 個だけを読みます"},
     "the IFD claims %llu entries, more than there are tags; only the first %llu are read"},
    {FindingId::TagOrder, "tag-order", Error,
     {"\203^\203O %llu \202\252\221O\202\314\203^\203O %llu \202\346\202\350\217\254\202\263\202\242",
      "タグ %llu が前のタグ %llu より小さい"},
     "tag %llu comes after tag %llu; entries must be in ascending tag order"},
    {FindingId::TagDuplicate, "tag-duplicate", Error,
     {"\203^\203O %llu \202\252 IFD \202\314\222\206\202\305\217d\225\241\202\265\202\304\202\242\202\334\202\267",
      "タグ %llu が IFD の中で重複しています"},
     "tag %llu appears more than once in the IFD"},
    {FindingId::TypeUnknown, "type-unknown", Warning,
     {"\214^\203R\201[\203h %llu \202\315\226\242\222m\202\314\214^\202\305\202\267",
      "型コード %llu は未知の型です"},
     "field type %llu is unknown"},
    {FindingId::ValueOutside, "value-outside", Error,
     {"\222l (\203I\203t\203Z\203b\203g 0x%llx, %'llu \203o\203C\203g) \202\252\203t\203@\203C\203\213\202\311\216\373\202\334\202\350\202\334\202\271\202\361",
      "値 (オフセット 0x%llx, %'llu バイト) がファイルに収まりません"},
     "the value (offset 0x%llx, %'llu bytes) does not fit in the file"},
    {FindingId::ValueMisaligned, "value-misaligned", Warning,
     {"\222l\202\252\212\357\220\224\202\314\203I\203t\203Z\203b\203g 0x%llx \202\311\202\240\202\350\202\334\202\267",
      "値が奇数のオフセット 0x%llx にあります"},
     "the value starts at odd offset 0x%llx, not on a word boundary"},
    {FindingId::TagType, "tag-type", Error,
     {"\214^ %llu \202\315\202\261\202\314\203^\203O\202\311\213\226\202\263\202\352\202\304\202\242\202\334\202\271\202\361",
      "型 %llu はこのタグに許されていません"},
     "field type %llu is not allowed for this tag"},
    {FindingId::TagCount, "tag-count", Error,
     {"\214\302\220\224 %llu \202\315\202\261\202\314\203^\203O\202\311\213\226\202\263\202\352\202\304\202\242\202\334\202\271\202\361 (%llu \214\302\202\314\202\315\202\270)",
      "個数 %llu はこのタグに許されていません (%llu 個のはず)"},
     "count %llu is not allowed for this tag (expected %llu)"},
    {FindingId::ValueRange, "value-range", Error,
     {"\222l %llu \202\315\202\261\202\314\203^\203O\202\311\213\226\202\263\202\352\202\304\202\242\202\334\202\271\202\361",
      "値 %llu はこのタグに許されていません"},
     "value %llu is not allowed for this tag"},
    {FindingId::TagMissing, "tag-missing", Error,
     {"\211\346\221\234\202\311\225K\227v\202\310\203^\203O\202\252\202\240\202\350\202\334\202\271\202\361",
      "画像に必要なタグがありません"},
     "a tag the image needs is missing"},
    {FindingId::StripCount, "strip-count", Error,
     {"\203X\203g\203\212\203b\203v\202\251\203^\203C\203\213\202\314\220\224\202\252\215\207\202\242\202\334\202\271\202\361 (%llu \214\302\202\306 %llu \214\302)",
      "ストリップかタイルの数が合いません (%llu 個と %llu 個)"},
     "the number of strips or tiles does not match (%llu against %llu)"},
    {FindingId::StripOutside, "strip-outside", Error,
     {"\203X\203g\203\212\203b\203v\202\251\203^\203C\203\213 %llu (%'llu \203o\203C\203g) \202\252\203t\203@\203C\203\213\202\311\216\373\202\334\202\350\202\334\202\271\202\361",
      "ストリップかタイル %llu (%'llu バイト) がファイルに収まりません"},
     "strip or tile %llu (%'llu bytes) does not fit in the file"},
    {FindingId::StripEmpty, "strip-empty", Warning,
     {"\203X\203g\203\212\203b\203v\202\251\203^\203C\203\213 %llu \202\314\203o\203C\203g\220\224\202\252 0 \202\305\202\267",
      "ストリップかタイル %llu のバイト数が 0 です"},
     "strip or tile %llu has a byte count of 0"},
    {FindingId::StripShort, "strip-short", Warning,
     {"\224\361\210\263\217k\202\314\203X\203g\203\212\203b\203v\202\251\203^\203C\203\213 %llu \202\252 %'llu \203o\203C\203g\221\253\202\350\202\334\202\271\202\361",
      "非圧縮のストリップかタイル %llu が %'llu バイト足りません"},
     "uncompressed strip or tile %llu is %'llu bytes short"},
    {FindingId::DataOutside, "data-outside", Error,
     {"\216w\202\265\202\304\202\242\202\351\203f\201[\203^ (\203I\203t\203Z\203b\203g 0x%llx, %'llu \203o\203C\203g) \202\252\203t\203@\203C\203\213\202\311\216\373\202\334\202\350\202\334\202\271\202\361",
      "指しているデータ (オフセット 0x%llx, %'llu バイト) がファイルに収まりません"},
     "the data the field points to (offset 0x%llx, %'llu bytes) does not fit in the file"},
    {FindingId::DataOverlap, "data-overlap", Error,
     {"%'llu \203o\203C\203g\202\252\202\331\202\251\202\314\215\\\221\242\202\306\217d\202\310\202\301\202\304\202\242\202\334\202\267",
      "%'llu バイトがほかの構造と重なっています"},
     "%'llu bytes overlap another structure"},
    {FindingId::DataShared, "data-shared", Warning,
     {"%'llu \203o\203C\203g\202\360\202\331\202\251\202\314\203t\203B\201[\203\213\203h\202\306\213\244\227L\202\265\202\304\202\242\202\334\202\267",
      "%'llu バイトをほかのフィールドと共有しています"},
     "%'llu bytes are shared with another field"},
    {FindingId::AsciiUnterminated, "ascii-unterminated", Warning,
     {"ASCII \202\314\222l\202\252 NUL \202\305\217I\202\355\202\301\202\304\202\242\202\334\202\271\202\361",
      "ASCII の値が NUL で終わっていません"},
     "the ASCII value does not end with a NUL"},
    {FindingId::ValueFormat, "value-format", Warning,
     {"\222l\202\314\214`\216\256\202\252\210\341\202\242\202\334\202\267 (YYYY:MM:DD HH:MM:SS \202\314\202\315\202\270)",
      "値の形式が違います (YYYY:MM:DD HH:MM:SS のはず)"},
     "the value is not in the form YYYY:MM:DD HH:MM:SS"},
    {FindingId::BytesUnused, "bytes-unused", Info,
     {"\202\307\202\261\202\251\202\347\202\340\216Q\217\306\202\263\202\352\202\310\202\242 %'llu \203o\203C\203g",
      "どこからも参照されない %'llu バイト"},
     "%'llu bytes that nothing refers to"},
    // The policy findings' messages end with a note: the value found, the rule and its place.
    {FindingId::PolicyMissing, "policy-missing", Error,
     {"\203|\203\212\203V\201[\202\252\213\201\202\337\202\351\202\340\202\314\202\252\202\240\202\350\202\334\202\271\202\361",
      "ポリシーが求めるものがありません"},
     "something the policy requires is missing"},
    {FindingId::PolicyForbidden, "policy-forbidden", Error,
     {"\203|\203\212\203V\201[\202\252\213\226\202\263\202\310\202\242\202\340\202\314\202\252\202\240\202\350\202\334\202\267",
      "ポリシーが許さないものがあります"},
     "something the policy forbids is present"},
    {FindingId::PolicyValue, "policy-value", Error,
     {"\222l\202\252\203|\203\212\203V\201[\202\311\215\207\202\242\202\334\202\271\202\361",
      "値がポリシーに合いません"},
     "the value does not meet the policy"},
    {FindingId::CogLayout, "cog-layout", Error,
     {"\203N\203\211\203E\203h\215\305\223K\211\273 GeoTIFF \202\314\224z\222u\202\311\215\207\202\242\202\334\202\271\202\361",
      "クラウド最適化 GeoTIFF の配置に合いません"},
     "the layout does not meet Cloud Optimized GeoTIFF"},
    {FindingId::GeokeyDirectory, "geokey-directory", Error,
     {"GeoKeyDirectory \202\252\211\363\202\352\202\304\202\242\202\334\202\267",
      "GeoKeyDirectory が壊れています"},
     "the GeoKeyDirectory is broken"},
    {FindingId::GeokeyMissing, "geokey-missing", Error,
     {"GeoTIFF \202\311\225K\227v\202\310\202\340\202\314\202\252\202\240\202\350\202\334\202\271\202\361",
      "GeoTIFF に必要なものがありません"},
     "something a GeoTIFF needs is missing"},
    {FindingId::GeokeyModel, "geokey-model", Error,
     {"\203\202\203f\203\213\225\317\212\267\202\314\203^\203O\202\252\215\207\202\242\202\334\202\271\202\361",
      "モデル変換のタグが合いません"},
     "the model tags do not agree"},
    {FindingId::MemoryBudget, "memory-budget", Error,
     {"\202\261\202\314\203t\203@\203C\203\213\202\314\214\237\215\270\202\311\202\315 %llu MiB \202\360\222\264\202\246\202\351\203\201\203\202\203\212\202\252\227v\202\351\202\275\202\337\201A\216c\202\350\202\314\215\134\221\242\202\315\214\237\215\270\202\265\202\304\202\242\202\334\202\271\202\361",
      "このファイルの検査には %llu MiB を超えるメモリが要るため、残りの構造は検査していません"},
     "checking this file needs more than %llu MiB of memory; the rest of its structure was not checked"},
    {FindingId::FileTruncated, "file-truncated", Error,
     {"\203t\203@\203C\203\213\202\252\223r\222\206\202\305\220\330\202\352\202\304\202\242\202\334\202\267: %'llu \203o\203C\203g\202\305\202\267\202\252\201A\215\\\221\242\202\311\202\315 %'llu \203o\203C\203g\202\252\225K\227v\202\305\202\267",
      "ファイルが途中で切れています: %'llu バイトですが、構造には %'llu バイトが必要です"},
     "the file is truncated: it is %'llu bytes long, its structures need %'llu"},
    {FindingId::BytesTrailing, "bytes-trailing", Warning,
     {"\215\305\214\343\202\314\215\\\221\242\202\314\214\343\202\311 %'llu \203o\203C\203g\202\314\203f\201[\203^\202\252\202\240\202\350\202\334\202\267 (\203I\203t\203Z\203b\203g 0x%llx \202\251\202\347)",
      "最後の構造の後に %'llu バイトのデータがあります (オフセット 0x%llx から)"},
     "%'llu bytes of data follow the last structure (from offset 0x%llx)"},
    {FindingId::FieldConflict, "field-conflict", Error,
     {"\222l %llu \202\315\203^\203O %llu (\202\273\202\314\222l\202\251\201A\202\273\202\314\214\207\224@) \202\306\226\265\217\202\202\265\202\304\202\242\202\334\202\267",
      "値 %llu はタグ %llu (その値か、その欠如) と矛盾しています"},
     "value %llu contradicts tag %llu (its value, or its absence)"},
    {FindingId::DataCorrupt, "data-corrupt", Error,
     {"\203X\203g\203\212\203b\203v\202\251\203^\203C\203\213 %llu \202\360\225\234\215\206\202\305\202\253\202\334\202\271\202\361 (\215s\202\311\225K\227v\202\310 %'llu \203o\203C\203g\202\314\202\244\202\277 %'llu \203o\203C\203g\202\334\202\305\225\234\215\206)",
      "ストリップかタイル %llu を復号できません (行に必要な %'llu バイトのうち %'llu バイトまで復号)"},
     "strip or tile %llu does not decode: of the %'llu bytes its rows need, %'llu decode before the fault"},
    {FindingId::DataShort, "data-short", Error,
     {"\203X\203g\203\212\203b\203v\202\251\203^\203C\203\213 %llu \202\314\203f\201[\203^\202\252\223r\222\206\202\305\217I\202\355\202\301\202\304\202\242\202\334\202\267 (\215s\202\311\225K\227v\202\310 %'llu \203o\203C\203g\202\314\202\244\202\277 %'llu \203o\203C\203g\202\360\225\234\215\206)",
      "ストリップかタイル %llu のデータが途中で終わっています (行に必要な %'llu バイトのうち %'llu バイトを復号)"},
     "the stream of strip or tile %llu ends early: of the %'llu bytes its rows need, %'llu decode"},
    {FindingId::DecodeUnsupported, "decode-unsupported", Info,
     {"\210\263\217k\225\373\216\256 %llu \202\315\202\261\202\261\202\305\202\315\225\234\215\206\202\305\202\253\202\334\202\271\202\361 (\203X\203g\203\212\203b\203v\202\251\203^\203C\203\213 %llu \214\302\202\360\225\234\215\206\202\271\202\270)",
      "圧縮方式 %llu はここでは復号できません (ストリップかタイル %llu 個を復号せず)"},
     "compression %llu is not decoded here (%llu strips or tiles not decoded)"},
};
}  // namespace finding_rows

// A view of the array, which has static storage, so references to its rows stay valid for the
// whole run.
inline constexpr std::span<const FindingRow> kFindingRows{finding_rows::kRows};
// Counts the rows, not the enumerators, and so follows the table without being edited.
inline constexpr size_t kFindingIdCount = std::size(finding_rows::kRows);

// Row i must hold the ID with value i. With the HeaderOffset and IfdNull rows swapped, row 1 would
// hold ID 2 and the result would be false.
constexpr bool rowsInIdOrder() {
    for (size_t i = 0; i < kFindingIdCount; ++i) {
        if (static_cast<size_t>(kFindingRows[i].id) != i) return false;
    }
    return true;
}
// Evaluated while compiling, so a misplaced row costs a build and not a wrong message at run time.
static_assert(rowsInIdOrder(), "the finding table is indexed by FindingId");

// A direct index with no search and no bounds check. The ID must be an enumerator that has a row;
// a number cast from outside has to be checked against kFindingIdCount first.
inline const FindingRow& findingRow(FindingId id) {
    return kFindingRows[static_cast<size_t>(id)];
}

// The views returned point to string literals, so they outlive the call although the array is
// local. The value is not checked and must be one of the enumerators.
inline std::string_view severityName(Severity severity) {
    constexpr std::string_view kNames[] = {"info", "warning", "error"};
    return kNames[static_cast<size_t>(severity)];
}
