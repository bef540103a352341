// Digests through BCrypt. Each algorithm's provider is opened once, the first
// time it is asked for, and kept for the process: opening one costs far more
// than a digest of a small file.
#include "platform/hash.h"

#include <windows.h>
#include <bcrypt.h>

namespace platform {
namespace {

BCRYPT_ALG_HANDLE providerOf(HashKind kind) {
    static const std::array<BCRYPT_ALG_HANDLE, kHashKindCount> providers = [] {
        std::array<BCRYPT_ALG_HANDLE, kHashKindCount> opened = {};
        const LPCWSTR names[kHashKindCount] = {BCRYPT_MD5_ALGORITHM, BCRYPT_SHA1_ALGORITHM, BCRYPT_SHA256_ALGORITHM,
                                               BCRYPT_SHA512_ALGORITHM};
        for (size_t i = 0; i < kHashKindCount; ++i) {
            if (BCryptOpenAlgorithmProvider(&opened[i], names[i], nullptr, 0) < 0) opened[i] = nullptr;
        }
        return opened;
    }();
    return providers[static_cast<size_t>(kind)];
}

}  // namespace

HashContext::~HashContext() {
    if (state != nullptr) BCryptDestroyHash(static_cast<BCRYPT_HASH_HANDLE>(state));
}

bool beginHash(HashContext& context, HashKind kind) {
    if (context.state != nullptr) BCryptDestroyHash(static_cast<BCRYPT_HASH_HANDLE>(context.state));
    context.state = nullptr;
    context.kind = kind;
    BCRYPT_ALG_HANDLE provider = providerOf(kind);
    BCRYPT_HASH_HANDLE hash = nullptr;
    // No object buffer of ours: the system keeps the state.
    if (provider == nullptr || BCryptCreateHash(provider, &hash, nullptr, 0, nullptr, 0, 0) < 0) return false;
    context.state = hash;
    return true;
}

void updateHash(HashContext& context, const uint8_t* data, size_t size) {
    // BCryptHashData takes 32-bit lengths.
    constexpr size_t kPiece = size_t{1} << 30;
    while (size > 0) {
        const ULONG piece = static_cast<ULONG>(size < kPiece ? size : kPiece);
        BCryptHashData(static_cast<BCRYPT_HASH_HANDLE>(context.state), const_cast<PUCHAR>(data), piece, 0);
        data += piece;
        size -= piece;
    }
}

std::string finishHash(HashContext& context) {
    UCHAR digest[64];
    const ULONG lengths[kHashKindCount] = {16, 20, 32, 64};
    const ULONG length = lengths[static_cast<size_t>(context.kind)];
    BCRYPT_HASH_HANDLE hash = static_cast<BCRYPT_HASH_HANDLE>(context.state);
    context.state = nullptr;
    const bool finished = hash != nullptr && BCryptFinishHash(hash, digest, length, 0) >= 0;
    if (hash != nullptr) BCryptDestroyHash(hash);
    if (!finished) return "";
    std::string hex;
    hex.reserve(2 * length);
    for (ULONG i = 0; i < length; ++i) {
        hex += "0123456789abcdef"[digest[i] >> 4];
        hex += "0123456789abcdef"[digest[i] & 0xF];
    }
    return hex;
}

}  // namespace platform
