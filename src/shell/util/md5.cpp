/*
 * Computes MD5 digests through OpenSSL's EVP interface. A small wrapper owns one digest context,
 * takes bytes through Update and returns lower-case hex once through Hex. Texts are hashed as
 * Windows-1252 bytes when they convert, files are read in 64 KiB chunks, and the reserved-name
 * check compares the digest of an upper-cased name.
 */
#include "shell/util/md5.h"

#include <openssl/evp.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <memory>
#include <stdexcept>

#include "platform/text.h"

namespace vantrix::shell {

namespace {

// The digest of the upper-cased reserved name (the developers' tag, "Vantrix").
constexpr std::string_view kDigestoReservado = "2d4098b2665969de2eb535047a5c2ec2";

class Md5 {
 public:
  // The unique_ptr frees the context with EVP_MD_CTX_free even when this constructor throws,
  // because the member is already built by then.
  Md5() : context_(EVP_MD_CTX_new(), &EVP_MD_CTX_free) {
    if (!context_ || EVP_DigestInit_ex(context_.get(), EVP_md5(), nullptr) != 1) {
      throw std::runtime_error("MD5 no disponible");
    }
  }

  void Update(const void* data, std::size_t size) {
    if (EVP_DigestUpdate(context_.get(), data, size) != 1) throw std::runtime_error("MD5 falló");
  }

  // Finalises the context, so Hex is meant to be called once per object. Each byte becomes two
  // digits, high nibble first: 0xA7 gives "a7".
  std::string Hex() {
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int size = 0;
    if (EVP_DigestFinal_ex(context_.get(), digest.data(), &size) != 1) throw std::runtime_error("MD5 falló");
    constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    for (unsigned int i = 0; i < size; ++i) {
      text += kDigits[digest[i] >> 4];
      text += kDigits[digest[i] & 0x0F];
    }
    return text;
  }

 private:
  std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context_;
};

}  // namespace

std::string MD5Texto(std::string_view texto) {
  const auto singleByte = platform::utf8ToWindows1252(texto);
  // When the text cannot be converted, its UTF-8 bytes are hashed unchanged.
  const std::string_view bytes = singleByte ? std::string_view(*singleByte) : texto;
  Md5 md5;
  md5.Update(bytes.data(), bytes.size());
  return md5.Hex();
}

std::string MD5Fichero(const std::filesystem::path& fichero) {
  std::error_code error;
  // If the existence check itself fails, the file is treated as missing.
  if (!std::filesystem::exists(fichero, error)) return std::string(kMD5Vacio);
  std::unique_ptr<std::FILE, decltype(&std::fclose)> file(std::fopen(fichero.c_str(), "rb"), &std::fclose);
  if (!file) throw std::runtime_error("no se puede abrir " + fichero.string());
  Md5 md5;
  std::array<char, 64 * 1024> buffer{};
  std::size_t read = 0;
  // fread returns 0 both at end of file and on error; ferror tells the two apart afterwards.
  while ((read = std::fread(buffer.data(), 1, buffer.size(), file.get())) > 0)
    md5.Update(buffer.data(), read);
  if (std::ferror(file.get())) throw std::runtime_error("no se puede leer " + fichero.string());
  return md5.Hex();
}

bool EsNombreReservado(std::string_view nombre) {
  std::string upper(nombre);
  std::transform(upper.begin(), upper.end(), upper.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  std::string digest;
  try {
    digest = MD5Texto(upper);
  } catch (const std::exception&) {
    // A failure counts as an empty digest, which never matches.
  }
  return digest.size() == kDigestoReservado.size() && digest == kDigestoReservado;
}

}  // namespace vantrix::shell
