// Digests through OpenSSL's EVP interface, which picks the fastest code the
// processor allows (SHA extensions, AVX2).
#include "platform/hash.h"

#include <openssl/evp.h>

namespace platform {
namespace {

const EVP_MD* digestOf(HashKind kind) {
    switch (kind) {
        case HashKind::Md5: return EVP_md5();
        case HashKind::Sha1: return EVP_sha1();
        case HashKind::Sha256: return EVP_sha256();
        case HashKind::Sha512: return EVP_sha512();
    }
    return nullptr;
}

EVP_MD_CTX* stateOf(HashContext& context) {
    return static_cast<EVP_MD_CTX*>(context.state);
}

}  // namespace

HashContext::~HashContext() {
    EVP_MD_CTX_free(stateOf(*this));
}

bool beginHash(HashContext& context, HashKind kind) {
    context.kind = kind;
    if (context.state == nullptr) context.state = EVP_MD_CTX_new();
    // A system in FIPS mode offers no MD5: the init fails.
    return context.state != nullptr && EVP_DigestInit_ex(stateOf(context), digestOf(kind), nullptr) == 1;
}

void updateHash(HashContext& context, const uint8_t* data, size_t size) {
    EVP_DigestUpdate(stateOf(context), data, size);
}

std::string finishHash(HashContext& context) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_DigestFinal_ex(stateOf(context), digest, &length) != 1) return "";
    std::string hex;
    hex.reserve(2 * length);
    for (unsigned int i = 0; i < length; ++i) {
        hex += "0123456789abcdef"[digest[i] >> 4];
        hex += "0123456789abcdef"[digest[i] & 0xF];
    }
    return hex;
}

}  // namespace platform
