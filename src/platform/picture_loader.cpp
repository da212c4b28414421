/*
 * Decodes pictures with SDL_image from a file or from memory and converts them to the one pixel
 * format with toPictureFormat. finish turns either kind of failure into a message prefixed with
 * the source's name.
 */
#include "platform/picture_loader.h"

#include <SDL_image.h>

namespace vantrix::platform {
namespace {

PictureLoad finish(SDL_Surface* decoded, const std::string& what) {
  if (!decoded) return {nullptr, what + ": " + IMG_GetError()};
  SurfacePtr pixels = toPictureFormat(SurfacePtr(decoded));
  if (!pixels) return {nullptr, what + ": " + SDL_GetError()};
  return {std::move(pixels), {}};
}

}  // namespace

SurfacePtr toPictureFormat(SurfacePtr surface) {
  // A surface already in the format is passed through as it is; a conversion that fails gives
  // null.
  if (!surface || surface->format->format == kPixelFormat) return surface;
  return SurfacePtr(SDL_ConvertSurfaceFormat(surface.get(), kPixelFormat, 0));
}

PictureLoad loadPictureFile(const std::filesystem::path& file) {
  return finish(IMG_Load(file.string().c_str()), file.filename().string());
}

PictureLoad loadPictureBytes(std::span<const std::byte> bytes) {
  // SDL_RWFromConstMem takes an int size, so larger buffers are refused first.
  if (bytes.size() > static_cast<std::size_t>(SDL_MAX_SINT32)) return {nullptr, "picture too large"};
  SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (!stream) return {nullptr, SDL_GetError()};
  // The 1 tells IMG_Load_RW to close the stream itself.
  return finish(IMG_Load_RW(stream, 1), "picture in memory");
}

}  // namespace vantrix::platform
