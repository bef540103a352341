// Every text of pagelens-check but the HTML report's labels (check/html_texts.h),
// in English and in Japanese. The Japanese form is the code page 932
// (Shift_JIS) bytes the text output writes in a locale that is not UTF-8,
// beside its readable UTF-8 form. A pattern takes its numbers and names in
// order, %llu and %llx for a number, %s for a name; both forms take the same
// (check/text_pattern.h). The finding messages are rows of the finding table
// (tiff/findings.h).
#pragma once

#include <string_view>

#include "platform/cp932_text.h"

namespace check_texts {

using texts::Cp932Text;

struct CheckText {
    std::string_view english;
    Cp932Text japanese;
};

// same ID, more in one IFD
inline constexpr CheckText kOmitted{
    "%llu more of the same finding in this IFD",
    {"\223\257\202\266\216w\223E\202\252\202\331\202\251\202\311 %llu \214\217\202\240\202\350\202\334\202\267",
     "同じ指摘がほかに %llu 件あります"}};

// unreadable: not found
inline constexpr CheckText kNotFound{
    "file not found",
    {"\203t\203@\203C\203\213\202\252\214\251\202\302\202\251\202\350\202\334\202\271\202\361",
     "ファイルが見つかりません"}};

// unreadable: not a regular file
inline constexpr CheckText kNotRegular{
    "not a regular file",
    {"\222\312\217\355\202\314\203t\203@\203C\203\213\202\305\202\315\202\240\202\350\202\334\202\271\202\361",
     "通常のファイルではありません"}};

// unreadable: a folder named without -r
inline constexpr CheckText kFolderWithoutRecursive{
    "a folder: use -r to check the files in it",
    {"\203t\203H\203\213\203_\201[\202\305\202\267: \222\206\202\314\203t\203@\203C\203\213\202\360\214\237\215\270\202\267\202\351\202\311\202\315 -r \202\360\225t\202\257\202\304\202\255\202\276\202\263\202\242",
     "フォルダーです: 中のファイルを検査するには -r を付けてください"}};

// unreadable: cannot be opened
inline constexpr CheckText kOpenFailed{
    "cannot open the file",
    {"\203t\203@\203C\203\213\202\360\212J\202\257\202\334\202\271\202\361",
     "ファイルを開けません"}};

// no memory left to check the file
inline constexpr CheckText kOutOfMemory{
    "not enough memory to check the file",
    {"\203t\203@\203C\203\213\202\360\214\237\215\270\202\267\202\351\203\201\203\202\203\212\202\252\221\253\202\350\202\334\202\271\202\361",
     "ファイルを検査するメモリが足りません"}};

// unreadable: the user may not search a folder on the way, or may not look at the file
inline constexpr CheckText kPermissionDenied{
    "permission denied",
    {"\203A\203N\203Z\203X\202\252\213\221\224\333\202\263\202\352\202\334\202\265\202\275",
     "アクセスが拒否されました"}};

// unreadable: a listed name longer than the system takes (only its start is shown)
inline constexpr CheckText kNameTooLong{
    "file name too long",
    {"\203t\203@\203C\203\213\226\274\202\252\222\267\202\267\202\254\202\334\202\267",
     "ファイル名が長すぎます"}};

// unreadable: a listed line holds a NUL byte, which no file name can hold
inline constexpr CheckText kNameWithNul{
    "file name holds a NUL byte",
    {"\203t\203@\203C\203\213\226\274\202\311 NUL \203o\203C\203g\202\252\212\334\202\334\202\352\202\304\202\242\202\334\202\267",
     "ファイル名に NUL バイトが含まれています"}};

// unreadable: read error
inline constexpr CheckText kReadFailed{
    "cannot read the file",
    {"\203t\203@\203C\203\213\202\360\223\307\202\337\202\334\202\271\202\361",
     "ファイルを読めません"}};

// the text output's last line: the batch's files by verdict
inline constexpr CheckText kTotals{
    "total: %'llu files, %'llu ok, %'llu with warnings, %'llu with errors, %'llu unreadable",
    {"\215\207\214v: %'llu \203t\203@\203C\203\213\201A\220\263\217\355 %'llu\201A\214x\215\220\202\240\202\350 %'llu\201A\203G\203\211\201[\202\240\202\350 %'llu\201A\223\307\202\335\215\236\202\335\225s\211\302 %'llu",
     "合計: %'llu ファイル、正常 %'llu、警告あり %'llu、エラーあり %'llu、読み込み不可 %'llu"}};

// the totals line goes on: the error and warning IDs found in most files, "tag-missing=31, data-overlap=6"
inline constexpr CheckText kTotalsIds{
    "; IDs in most files: %s",
    {"; \215\305\202\340\221\275\202\255\202\314\203t\203@\203C\203\213\202\311\202\240\202\351 ID: %s",
     "; 最も多くのファイルにある ID: %s"}};

// progress on a terminal: files done of all, files a second ("12.5"), the file being checked
inline constexpr CheckText kProgress{
    "%'llu of %'llu files, %s files/s: %s",
    {"%'llu / %'llu \203t\203@\203C\203\213\201A\226\210\225b %s \203t\203@\203C\203\213: %s",
     "%'llu / %'llu ファイル、毎秒 %s ファイル: %s"}};

// progress where the number of files is not known (a list)
inline constexpr CheckText kProgressNoTotal{
    "%'llu files, %s files/s: %s",
    {"%'llu \203t\203@\203C\203\213\201A\226\210\225b %s \203t\203@\203C\203\213: %s",
     "%'llu ファイル、毎秒 %s ファイル: %s"}};

// progress while -r counts the files of the folders before checking them: the files counted so far, the last one
inline constexpr CheckText kProgressCounting{
    "counting files: %'llu so far: %s",
    {"\203t\203@\203C\203\213\202\360\220\224\202\246\202\304\202\242\202\334\202\267: %'llu \214\217: %s",
     "ファイルを数えています: %'llu 件: %s"}};

// --help on standard output; after a rejected command line on standard error
inline constexpr CheckText kUsage{
    "Usage: pagelens-check [OPTION]... FILE...\n"
    "Check the structure of TIFF and BigTIFF files: header, IFDs, entries, strips and\n"
    "tiles, and every byte of the file.\n"
    "\n"
    "  --json              one JSON object per file per line (UTF-8)\n"
    "  --map               list every byte range of each file with its owner\n"
    "  --strict            exit with status 1 on warnings too\n"
    "  --no-decode         check the structure only, without decoding the image data\n"
    "  --html=FILE         also write an HTML report of the files to FILE\n"
    "  --html-from=JSON    write the HTML report from JSON Lines written with --map\n"
    "                      (- for standard input), checking no files\n"
    "  --files-from=LIST   also check the files named in LIST (- for standard input),\n"
    "                      one name a line\n"
    "  -0, --null          names in LIST end with NUL, not with a line feed\n"
    "  -r, --recursive     check the TIFF files in the folders named, and below them\n"
    "  -L, --dereference   with -r, follow links to files and folders\n"
    "      --all-files     with -r, check every regular file, not only TIFF names\n"
    "      --progress      show progress on standard error, even when it is no terminal\n"
    "      --no-progress   show no progress, even on a terminal\n"
    "  --ignore=ID[,ID...] leave findings of these IDs out of every output\n"
    "  --warn=ID[,ID...]   count findings of these IDs as warnings\n"
    "  --error=ID[,ID...]  count findings of these IDs as errors\n"
    "  --policy=FILE       also apply the rules of a policy file (TOML)\n"
    "  --profile=NAME      also apply a profile shipped with the program (baseline, cog,\n"
    "                      geotiff)\n"
    "  --show-profile=NAME print a profile's policy file and exit\n"
    "  --hash=ALG[,ALG...] also give each file's digests: md5, sha1, sha256, sha512\n"
    "  -j, --jobs=N        check N files at once (default: one per core)\n"
    "      --help          show this help and exit\n"
    "      --version       show the version and exit\n"
    "  --                  end of options\n"
    "\n"
    "Exit status: 0 when no file has an error (with --strict, nor a warning),\n"
    "1 when some file has one, 2 when a file could not be read or the command\n"
    "line is wrong or the HTML report could not be written.\n",
    {"\216g\202\242\225\373: pagelens-check [\203I\203v\203V\203\207\203\223]... \203t\203@\203C\203\213...\n"
     "TIFF \202\306 BigTIFF \202\314\203t\203@\203C\203\213\202\314\215\\\221\242\202\360\214\237\215\270\202\265\202\334\202\267: \203w\203b\203_\201[\201AIFD\201A\203G\203\223\203g\203\212\201A\n"
     "\203X\203g\203\212\203b\203v\202\306\203^\203C\203\213\201A\202\273\202\265\202\304\203t\203@\203C\203\213\202\314\202\267\202\327\202\304\202\314\203o\203C\203g\201B\n"
     "\n"
     "  --json              \203t\203@\203C\203\213\202\262\202\306\202\311 1 \215s\202\314 JSON \203I\203u\203W\203F\203N\203g (UTF-8)\n"
     "  --map               \212e\203t\203@\203C\203\213\202\314\202\267\202\327\202\304\202\314\203o\203C\203g\224\315\210\315\202\360\216\235\202\277\216\345\202\306\202\306\202\340\202\311\210\352\227\227\225\\\216\246\n"
     "  --strict            \214x\215\220\202\252\202\240\202\301\202\304\202\340\217I\227\271\203X\203e\201[\203^\203X 1 \202\305\217I\227\271\n"
     "  --no-decode         \211\346\221\234\203f\201[\203^\202\360\225\234\215\206\202\271\202\270\201A\215\\\221\242\202\276\202\257\202\360\214\237\215\270\n"
     "  --html=FILE         \203t\203@\203C\203\213\202\314 HTML \203\214\203|\201[\203g\202\360 FILE \202\311\202\340\217\221\202\255\n"
     "  --html-from=JSON    --map \225t\202\253\202\305\217\221\202\242\202\275 JSON Lines \202\251\202\347 HTML \203\214\203|\201[\203g\202\360\217\221\202\255\n"
     "                      (- \202\315\225W\217\200\223\374\227\315)\201B\203t\203@\203C\203\213\202\315\214\237\215\270\202\265\202\310\202\242\n"
     "  --files-from=LIST   LIST \202\311\213\223\202\260\202\275\203t\203@\203C\203\213\202\340\214\237\215\270 (- \202\315\225W\217\200\223\374\227\315)\201A\n"
     "                      1 \215s\202\311 1 \202\302\202\314\226\274\221O\n"
     "  -0, --null          LIST \202\314\226\274\221O\202\315\211\374\215s\202\305\202\315\202\310\202\255 NUL \202\305\217I\202\355\202\351\n"
     "  -r, --recursive     \216w\222\350\202\265\202\275\203t\203H\203\213\203_\201[\202\306\202\273\202\314\211\272\202\314 TIFF \203t\203@\203C\203\213\202\360\214\237\215\270\n"
     "  -L, --dereference   -r \202\305\201A\203t\203@\203C\203\213\202\342\203t\203H\203\213\203_\201[\202\326\202\314\203\212\203\223\203N\202\360\202\275\202\307\202\351\n"
     "      --all-files     -r \202\305\201ATIFF \202\314\226\274\221O\202\311\214\300\202\347\202\270\202\267\202\327\202\304\202\314\222\312\217\355\202\314\203t\203@\203C\203\213\202\360\214\237\215\270\n"
     "      --progress      \222[\226\226\202\305\202\310\202\255\202\304\202\340\225W\217\200\203G\203\211\201[\202\311\220i\215s\217\363\213\265\202\360\225\\\216\246\n"
     "      --no-progress   \222[\226\226\202\305\202\340\220i\215s\217\363\213\265\202\360\225\\\216\246\202\265\202\310\202\242\n"
     "  --ignore=ID[,ID...] \202\261\202\352\202\347\202\314 ID \202\314\217\212\214\251\202\360\202\307\202\314\217o\227\315\202\311\202\340\212\334\202\337\202\310\202\242\n"
     "  --warn=ID[,ID...]   \202\261\202\352\202\347\202\314 ID \202\314\217\212\214\251\202\360\214x\215\220\202\306\202\265\202\304\220\224\202\246\202\351\n"
     "  --error=ID[,ID...]  \202\261\202\352\202\347\202\314 ID \202\314\217\212\214\251\202\360\203G\203\211\201[\202\306\202\265\202\304\220\224\202\246\202\351\n"
     "  --policy=FILE       \203|\203\212\203V\201[\203t\203@\203C\203\213 (TOML) \202\314\213K\221\245\202\340\223K\227p\202\267\202\351\n"
     "  --profile=NAME      \203v\203\215\203O\203\211\203\200\225t\221\256\202\314\203v\203\215\203t\203@\203C\203\213 (baseline, cog, geotiff) \202\340\223K\227p\202\267\202\351\n"
     "  --show-profile=NAME \203v\203\215\203t\203@\203C\203\213\202\314\203|\203\212\203V\201[\203t\203@\203C\203\213\202\360\225\\\216\246\202\265\202\304\217I\227\271\n"
     "  --hash=ALG[,ALG...] \212e\203t\203@\203C\203\213\202\314\203n\203b\203V\203\205\202\340\216\246\202\267: md5, sha1, sha256, sha512\n"
     "  -j, --jobs=N        N \214\302\202\314\203t\203@\203C\203\213\202\360\223\257\216\236\202\311\214\237\215\270 (\212\371\222\350: \203R\203A\202\314\220\224)\n"
     "      --help          \202\261\202\314\203w\203\213\203v\202\360\225\\\216\246\202\265\202\304\217I\227\271\n"
     "      --version       \203o\201[\203W\203\207\203\223\202\360\225\\\216\246\202\265\202\304\217I\227\271\n"
     "  --                  \203I\203v\203V\203\207\203\223\202\314\217I\202\355\202\350\n"
     "\n"
     "\217I\227\271\203X\203e\201[\203^\203X: \202\307\202\314\203t\203@\203C\203\213\202\311\202\340\203G\203\211\201[\202\252\202\310\202\257\202\352\202\316 0 (--strict \202\305\202\315\214x\215\220\202\340\202\310\202\257\202\352\202\316)\201A\n"
     "\203G\203\211\201[\202\314\202\240\202\351\203t\203@\203C\203\213\202\252\202\240\202\352\202\316 1\201A\223\307\202\337\202\310\202\242\203t\203@\203C\203\213\202\252\202\240\202\301\202\275\202\306\202\253\201A\203R\203}\203\223\203h\203\211\203C\203\223\202\252\n"
     "\214\353\202\301\202\304\202\242\202\351\202\306\202\253\201A\202\334\202\275\202\315 HTML \203\214\203|\201[\203g\202\360\217\221\202\257\202\310\202\251\202\301\202\275\202\306\202\253\202\315 2\201B\n",
     "使い方: pagelens-check [オプション]... ファイル...\n"
     "TIFF と BigTIFF のファイルの構造を検査します: ヘッダー、IFD、エントリ、\n"
     "ストリップとタイル、そしてファイルのすべてのバイト。\n"
     "\n"
     "  --json              ファイルごとに 1 行の JSON オブジェクト (UTF-8)\n"
     "  --map               各ファイルのすべてのバイト範囲を持ち主とともに一覧表示\n"
     "  --strict            警告があっても終了ステータス 1 で終了\n"
     "  --no-decode         画像データを復号せず、構造だけを検査\n"
     "  --html=FILE         ファイルの HTML レポートを FILE にも書く\n"
     "  --html-from=JSON    --map 付きで書いた JSON Lines から HTML レポートを書く\n"
     "                      (- は標準入力)。ファイルは検査しない\n"
     "  --files-from=LIST   LIST に挙げたファイルも検査 (- は標準入力)、\n"
     "                      1 行に 1 つの名前\n"
     "  -0, --null          LIST の名前は改行ではなく NUL で終わる\n"
     "  -r, --recursive     指定したフォルダーとその下の TIFF ファイルを検査\n"
     "  -L, --dereference   -r で、ファイルやフォルダーへのリンクをたどる\n"
     "      --all-files     -r で、TIFF の名前に限らずすべての通常のファイルを検査\n"
     "      --progress      端末でなくても標準エラーに進行状況を表示\n"
     "      --no-progress   端末でも進行状況を表示しない\n"
     "  --ignore=ID[,ID...] これらの ID の所見をどの出力にも含めない\n"
     "  --warn=ID[,ID...]   これらの ID の所見を警告として数える\n"
     "  --error=ID[,ID...]  これらの ID の所見をエラーとして数える\n"
     "  --policy=FILE       ポリシーファイル (TOML) の規則も適用する\n"
     "  --profile=NAME      プログラム付属のプロファイル (baseline, cog, geotiff) も適用する\n"
     "  --show-profile=NAME プロファイルのポリシーファイルを表示して終了\n"
     "  --hash=ALG[,ALG...] 各ファイルのハッシュも示す: md5, sha1, sha256, sha512\n"
     "  -j, --jobs=N        N 個のファイルを同時に検査 (既定: コアの数)\n"
     "      --help          このヘルプを表示して終了\n"
     "      --version       バージョンを表示して終了\n"
     "  --                  オプションの終わり\n"
     "\n"
     "終了ステータス: どのファイルにもエラーがなければ 0 (--strict では警告もなければ)、\n"
     "エラーのあるファイルがあれば 1、読めないファイルがあったとき、コマンドラインが\n"
     "誤っているとき、または HTML レポートを書けなかったときは 2。\n"}};

// command line: "--html" or "--files-from" last, with no value
inline constexpr CheckText kOptionNeedsValue{
    "option '%s' requires an argument",
    {"\203I\203v\203V\203\207\203\223 '%s' \202\311\202\315\210\370\220\224\202\252\225K\227v\202\305\202\267",
     "オプション '%s' には引数が必要です"}};

// command line: an option of no meaning
inline constexpr CheckText kUnknownOption{
    "unknown option '%s'",
    {"\225s\226\276\202\310\203I\203v\203V\203\207\203\223 '%s'",
     "不明なオプション '%s'"}};

// command line: "--html="
inline constexpr CheckText kHtmlNeedsName{
    "option '--html' requires a file name",
    {"\203I\203v\203V\203\207\203\223 '--html' \202\311\202\315\203t\203@\203C\203\213\226\274\202\252\225K\227v\202\305\202\267",
     "オプション '--html' にはファイル名が必要です"}};

// command line: --ignore, --warn or --error with a name that is no finding ID
inline constexpr CheckText kNotAFindingId{
    "option '%s': '%s' is not a finding ID",
    {"\203I\203v\203V\203\207\203\223 '%s': '%s' \202\315\217\212\214\251\202\314 ID \202\305\202\315\202\240\202\350\202\334\202\271\202\361",
     "オプション '%s': '%s' は所見の ID ではありません"}};

// command line: --hash with a name that is no digest it takes
inline constexpr CheckText kNotAHash{
    "option '%s': '%s' is not a hash (md5, sha1, sha256, sha512)",
    {"\203I\203v\203V\203\207\203\223 '%s': '%s' \202\315\203n\203b\203V\203\205\202\305\202\315\202\240\202\350\202\334\202\271\202\361 (md5, sha1, sha256, sha512)",
     "オプション '%s': '%s' はハッシュではありません (md5, sha1, sha256, sha512)"}};

// -j with a value that is no count of files
inline constexpr CheckText kNotAJobCount{
    "option '%s': '%s' is not a number of files to check at once (1 to 1024)",
    {"\203I\203v\203V\203\207\203\223 '%s': '%s' \202\315\223\257\216\236\202\311\214\237\215\270\202\267\202\351\203t\203@\203C\203\213\202\314\220\224\202\305\202\315\202\240\202\350\202\334\202\271\202\361 (1 \202\251\202\347 1024)",
     "オプション '%s': '%s' は同時に検査するファイルの数ではありません (1 から 1024)"}};

// a digest the system's crypto library does not offer (MD5 on a system in FIPS mode)
inline constexpr CheckText kHashUnavailable{
    "the hash '%s' is not available on this system",
    {"\203n\203b\203V\203\205 '%s' \202\315\202\261\202\314\203V\203X\203e\203\200\202\305\202\315\216g\202\246\202\334\202\271\202\361",
     "ハッシュ '%s' はこのシステムでは使えません"}};

// command line: "--html" followed by another option instead of a file name
inline constexpr CheckText kHtmlNameIsAnOption{
    "option '%s' requires a file name, not the option '%s'",
    {"\203I\203v\203V\203\207\203\223 '%s' \202\311\202\315\203I\203v\203V\203\207\203\223 '%s' \202\305\202\315\202\310\202\255\203t\203@\203C\203\213\226\274\202\252\225K\227v\202\305\202\267",
     "オプション '%s' にはオプション '%s' ではなくファイル名が必要です"}};

// command line: an option that may be given once, given again
inline constexpr CheckText kOptionRepeated{
    "option '%s' may be given only once",
    {"\203I\203v\203V\203\207\203\223 '%s' \202\315\210\352\223x\202\265\202\251\216w\222\350\202\305\202\253\202\334\202\271\202\361",
     "オプション '%s' は一度しか指定できません"}};

// the HTML report would replace a file or a list to be checked
inline constexpr CheckText kHtmlIsAnInput{
    "the HTML report '%s' would overwrite the input '%s'",
    {"HTML \203\214\203|\201[\203g '%s' \202\315\223\374\227\315 '%s' \202\360\217\343\217\221\202\253\202\265\202\334\202\267",
     "HTML レポート '%s' は入力 '%s' を上書きします"}};

// command line: no name and no list
inline constexpr CheckText kNoFileToCheck{
    "no file to check",
    {"\214\237\215\270\202\267\202\351\203t\203@\203C\203\213\202\252\202\240\202\350\202\334\202\271\202\361",
     "検査するファイルがありません"}};

// the HTML report cannot be opened or written
inline constexpr CheckText kHtmlWriteError{
    "cannot write the HTML report '%s'",
    {"HTML \203\214\203|\201[\203g '%s' \202\360\217\221\202\257\202\334\202\271\202\361",
     "HTML レポート '%s' を書けません"}};

// a --files-from list cannot be read
inline constexpr CheckText kListReadError{
    "cannot read the list '%s'",
    {"\203\212\203X\203g '%s' \202\360\223\307\202\337\202\334\202\271\202\361",
     "リスト '%s' を読めません"}};

// --html-from: the report from JSON Lines, and what is wrong with them
inline constexpr CheckText kHtmlFromNeedsHtml{
    "--html-from needs --html=FILE, the report to write",
    {"--html-from \202\311\202\315\217\221\202\253\217o\202\267\203\214\203|\201[\203g\202\314 --html=FILE \202\252\227v\202\350\202\334\202\267",
     "--html-from には書き出すレポートの --html=FILE が要ります"}};

inline constexpr CheckText kHtmlFromWithFiles{
    "--html-from renders a report from JSON Lines and checks no files: '%s' was given too",
    {"--html-from \202\315 JSON Lines \202\251\202\347\203\214\203|\201[\203g\202\360\215\354\202\350\201A\203t\203@\203C\203\213\202\360\214\237\215\270\202\265\202\334\202\271\202\361: '%s' \202\340\216w\222\350\202\263\202\352\202\304\202\242\202\334\202\267",
     "--html-from は JSON Lines からレポートを作り、ファイルを検査しません: '%s' も指定されています"}};

inline constexpr CheckText kHtmlFromReadError{
    "cannot read the JSON Lines '%s'",
    {"JSON Lines '%s' \202\360\223\307\202\337\202\334\202\271\202\361",
     "JSON Lines '%s' を読めません"}};

inline constexpr CheckText kHtmlFromNotJson{
    "'%s' line %llu: not a JSON object",
    {"'%s' \202\314 %llu \215s\226\332: JSON \202\314\203I\203u\203W\203F\203N\203g\202\305\202\315\202\240\202\350\202\334\202\271\202\361",
     "'%s' の %llu 行目: JSON のオブジェクトではありません"}};

inline constexpr CheckText kHtmlFromNoMap{
    "'%s' line %llu: no byte map: the JSON was written without --map",
    {"'%s' \202\314 %llu \215s\226\332: \203o\203C\203g\203}\203b\203v\202\252\202\240\202\350\202\334\202\271\202\361: JSON \202\252 --map \202\310\202\265\202\305\217\221\202\251\202\352\202\304\202\242\202\334\202\267",
     "'%s' の %llu 行目: バイトマップがありません: JSON が --map なしで書かれています"}};

inline constexpr CheckText kHtmlFromBadField{
    "'%s' line %llu: the field '%s' is missing or of the wrong type",
    {"'%s' \202\314 %llu \215s\226\332: \203t\203B\201[\203\213\203h '%s' \202\252\202\310\202\242\202\251\201A\214^\202\252\210\341\202\242\202\334\202\267",
     "'%s' の %llu 行目: フィールド '%s' がないか、型が違います"}};

inline constexpr CheckText kHtmlFromBadValue{
    "'%s' line %llu: the field '%s' holds a value this pagelens-check does not know",
    {"'%s' \202\314 %llu \215s\226\332: \203t\203B\201[\203\213\203h '%s' \202\314\222l\202\360\202\261\202\314 pagelens-check \202\315\222m\202\350\202\334\202\271\202\361",
     "'%s' の %llu 行目: フィールド '%s' の値をこの pagelens-check は知りません"}};

// standard output cannot be written
inline constexpr CheckText kReportWriteError{
    "cannot write to standard output",
    {"\225W\217\200\217o\227\315\202\311\217\221\202\253\215\236\202\337\202\334\202\271\202\361",
     "標準出力に書き込めません"}};

}  // namespace check_texts
