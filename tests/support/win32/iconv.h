// Windows test builds: the few iconv calls the tests make (UTF-8 <-> code page
// 932), on MultiByteToWideChar and WideCharToMultiByte. Each call converts its
// whole input or fails, which is all the tests ask of it.
#pragma once

#include <windows.h>

#include <cerrno>
#include <cstddef>
#include <cstring>
#include <string>

struct PagelensIconv {
    UINT to;
    UINT from;
};
using iconv_t = PagelensIconv*;

// Returns 0 for an unknown name, which iconv_open turns into EINVAL. Letters are raised by hand,
// so case is ignored without depending on the locale.
inline UINT pagelensCodePage(const char* name) {
    std::string upper(name);
    for (char& c : upper) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    if (upper == "UTF-8" || upper == "UTF8") return CP_UTF8;
    if (upper == "CP932" || upper == "SHIFT_JIS" || upper == "SJIS" || upper == "WINDOWS-31J") return 932;
    return 0;
}

// The caller owns the converter and releases it with iconv_close. The failure value is -1, not
// null, and must not be passed there, since it would be deleted.
inline iconv_t iconv_open(const char* to, const char* from) {
    UINT toPage = pagelensCodePage(to), fromPage = pagelensCodePage(from);
    if (toPage == 0 || fromPage == 0) {
        errno = EINVAL;
        return reinterpret_cast<iconv_t>(-1);
    }
    return new PagelensIconv{toPage, fromPage};
}

inline int iconv_close(iconv_t converter) {
    delete converter;
    return 0;
}

// Goes through UTF-16, asking for each size before converting. The caller's pointers and counts
// move only after success, so after E2BIG the same input can be retried with a larger buffer.
inline size_t iconv(iconv_t converter, char** in, size_t* inLeft, char** out, size_t* outLeft) {
    const size_t failed = static_cast<size_t>(-1);
    // No shift state is kept between calls, so a reset or flush call has nothing to do.
    if (in == nullptr || *in == nullptr || *inLeft == 0) return 0;
    int inSize = static_cast<int>(*inLeft);
    int wideSize = MultiByteToWideChar(converter->from, MB_ERR_INVALID_CHARS, *in, inSize, nullptr, 0);
    if (wideSize == 0) {
        errno = EILSEQ;
        return failed;
    }
    std::wstring wide(static_cast<size_t>(wideSize), L'\0');
    MultiByteToWideChar(converter->from, MB_ERR_INVALID_CHARS, *in, inSize, wide.data(), wideSize);
    BOOL lossy = FALSE;
    // WideCharToMultiByte rejects a used-default flag for UTF-8, where WC_ERR_INVALID_CHARS
    // reports bad input instead. For 932 the flag reveals characters replaced by a default, and
    // WC_NO_BEST_FIT_CHARS stops lookalikes from passing as converted.
    BOOL* lossyFlag = converter->to == CP_UTF8 ? nullptr : &lossy;
    DWORD flags = converter->to == CP_UTF8 ? WC_ERR_INVALID_CHARS : WC_NO_BEST_FIT_CHARS;
    int outSize = WideCharToMultiByte(converter->to, flags, wide.data(), wideSize, nullptr, 0, nullptr, lossyFlag);
    if (outSize == 0 || lossy) {
        errno = EILSEQ;
        return failed;
    }
    if (static_cast<size_t>(outSize) > *outLeft) {
        errno = E2BIG;
        return failed;
    }
    WideCharToMultiByte(converter->to, flags, wide.data(), wideSize, *out, outSize, nullptr, nullptr);
    *in += *inLeft;
    *inLeft = 0;
    *out += outSize;
    *outLeft -= static_cast<size_t>(outSize);
    return 0;
}
