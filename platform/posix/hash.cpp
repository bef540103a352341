// Digests through OpenSSL's EVP interface, which picks the fastest code the
// processor allows (SHA extensions, AVX2).
//
// libcrypto is opened the first time a digest is asked for, not when the
// program starts: loading it and its relocations costs a few milliseconds,
// as much as checking a small file, and most runs take no digest.
#include "platform/hash.h"

#include <openssl/evp.h>

#include "platform/posix/loaded_library.h"

namespace platform {
namespace {

struct Crypto {
    bool loaded = false;
    decltype(&EVP_MD_CTX_new) contextNew = nullptr;
    decltype(&EVP_MD_CTX_free) contextFree = nullptr;
    decltype(&EVP_DigestInit_ex) init = nullptr;
    decltype(&EVP_DigestUpdate) update = nullptr;
    decltype(&EVP_DigestFinal_ex) final = nullptr;
    decltype(&EVP_md5) md5 = nullptr;
    decltype(&EVP_sha1) sha1 = nullptr;
    decltype(&EVP_sha256) sha256 = nullptr;
    decltype(&EVP_sha512) sha512 = nullptr;
};

Crypto load() {
    Crypto crypto;
    // The library's own name (its soname), as the build found it: the one
    // the package depends on, searched for as the dynamic linker would.
    void* library = openLibrary(PAGELENS_CRYPTO_SONAME);
    if (library == nullptr) return crypto;
    crypto.loaded = findFunction(library, "EVP_MD_CTX_new", crypto.contextNew) &&
                    findFunction(library, "EVP_MD_CTX_free", crypto.contextFree) &&
                    findFunction(library, "EVP_DigestInit_ex", crypto.init) &&
                    findFunction(library, "EVP_DigestUpdate", crypto.update) &&
                    findFunction(library, "EVP_DigestFinal_ex", crypto.final) &&
                    findFunction(library, "EVP_md5", crypto.md5) && findFunction(library, "EVP_sha1", crypto.sha1) &&
                    findFunction(library, "EVP_sha256", crypto.sha256) &&
                    findFunction(library, "EVP_sha512", crypto.sha512);
    return crypto;
}

// Null when the library or one of its functions is missing: every digest is
// then unavailable, as the run says before it reads a file.
const Crypto* crypto() {
    static const Crypto once = load();  // the first worker to ask loads it, the others wait
    return once.loaded ? &once : nullptr;
}

const EVP_MD* digestOf(const Crypto& crypto, HashKind kind) {
    switch (kind) {
        case HashKind::Md5: return crypto.md5();
        case HashKind::Sha1: return crypto.sha1();
        case HashKind::Sha256: return crypto.sha256();
        case HashKind::Sha512: return crypto.sha512();
    }
    return nullptr;
}

EVP_MD_CTX* stateOf(HashContext& context) {
    return static_cast<EVP_MD_CTX*>(context.state);
}

}  // namespace

HashContext::~HashContext() {
    // A state exists only where the library was loaded.
    if (state != nullptr) crypto()->contextFree(stateOf(*this));
}

bool beginHash(HashContext& context, HashKind kind) {
    context.kind = kind;
    const Crypto* library = crypto();
    if (library == nullptr) return false;
    if (context.state == nullptr) context.state = library->contextNew();
    // A system in FIPS mode offers no MD5: the init fails.
    return context.state != nullptr && library->init(stateOf(context), digestOf(*library, kind), nullptr) == 1;
}

void updateHash(HashContext& context, const uint8_t* data, size_t size) {
    crypto()->update(stateOf(context), data, size);
}

std::string finishHash(HashContext& context) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (crypto()->final(stateOf(context), digest, &length) != 1) return "";
    std::string hex;
    hex.reserve(2 * length);
    for (unsigned int i = 0; i < length; ++i) {
        hex += "0123456789abcdef"[digest[i] >> 4];
        hex += "0123456789abcdef"[digest[i] & 0xF];
    }
    return hex;
}

}  // namespace platform
