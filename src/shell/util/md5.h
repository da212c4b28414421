#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace vantrix::shell {

// The digest of no bytes: what a missing file hashes to.
inline constexpr std::string_view kMD5Vacio = "d41d8cd98f00b204e9800998ecf8427e";

// MD5 of a UTF-8 text as 32 lower-case hexadecimal digits. Text that Windows-1252 can represent is
// hashed as those single bytes, because existing accounts and cheat words were hashed from
// single-byte text; any other text is hashed as its UTF-8 bytes. ASCII gives the standard digests.
std::string MD5Texto(std::string_view texto);

// MD5 of a file's bytes. A missing file gives kMD5Vacio; a file that exists but cannot be read
// throws std::runtime_error.
std::string MD5Fichero(const std::filesystem::path& fichero);

// True for the one reserved player name (compared through the digest of its upper-cased form).
bool EsNombreReservado(std::string_view nombre);

}  // namespace vantrix::shell
