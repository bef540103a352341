// Digests of file contents for fixity (pagelens-check --hash), taken with the
// system's own implementation: OpenSSL's libcrypto on POSIX systems, the
// Cryptography API: Next Generation (BCrypt) on Windows. The algorithms are
// those BagIt manifests name.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

enum class HashKind : uint8_t { Md5, Sha1, Sha256, Sha512 };
inline constexpr size_t kHashKindCount = 4;

// "md5", "sha1", "sha256", "sha512": as BagIt names its manifests.
inline constexpr std::array<std::string_view, kHashKindCount> kHashNames = {"md5", "sha1", "sha256", "sha512"};

// One digest being taken. Not copied: it owns the system's state.
struct HashContext {
    HashKind kind = HashKind::Sha256;
    void* state = nullptr;
    HashContext() = default;
    HashContext(const HashContext&) = delete;
    HashContext& operator=(const HashContext&) = delete;
    ~HashContext();
};

// Starts a digest of kind; false when the system does not offer it.
bool beginHash(HashContext& context, HashKind kind);
void updateHash(HashContext& context, const uint8_t* data, size_t size);
// The digest in lower-case hexadecimal, and the context is free again; empty
// when the system failed to finish it.
std::string finishHash(HashContext& context);

}  // namespace platform
