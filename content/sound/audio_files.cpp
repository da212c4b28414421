/*
 * Turns an Audio buffer of interleaved float samples into file bytes in memory, then writes them
 * in one go, either as a 16-bit PCM RIFF/WAVE file or as an Ogg Vorbis stream. The Vorbis path
 * keeps its libvorbis and libogg state in VorbisEncoder, whose destructor clears it whether
 * encoding finishes or throws. The header packets are flushed onto their own pages first. Audio
 * then goes in as blocks of 4096 frames, and drain moves each finished block through analysis and
 * bitrate management into Ogg pages. Both writers throw std::runtime_error when the file cannot be
 * written.
 */
#include "audio_files.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <stdexcept>

namespace vantrix::content {
namespace {

namespace fs = std::filesystem;

// Clamps to -1..1 before scaling, so out-of-range samples saturate instead of wrapping: 0.5 gives
// lround(16383.5) = 16384, and -1 gives -32767, never -32768.
std::int16_t toPcm(float sample) {
  return static_cast<std::int16_t>(std::lround(std::clamp(sample, -1.0f, 1.0f) * 32767.0f));
}

// Appends the low `size` bytes of value, least significant first: 0x12345678 with size 2 adds 0x78
// and then 0x56.
void putLittle(std::string& bytes, std::uint32_t value, int size) {
  for (int i = 0; i < size; ++i) bytes += static_cast<char>((value >> (8 * i)) & 0xFF);
}

// Truncates any existing file. A failed open leaves the stream failed and the write does nothing,
// so the single check afterwards turns either failure into an exception.
void writeBytes(const fs::path& file, const std::string& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + file.string());
}

// The encoder's state, released in the order libvorbis asks for whatever way the encoding ends.
struct VorbisEncoder {
  vorbis_info info{};
  vorbis_comment comment{};
  vorbis_dsp_state dsp{};
  vorbis_block block{};
  ogg_stream_state stream{};
  // Set only once dsp, block and stream have been initialised. Before that, the destructor clears
  // just info and comment.
  bool analysing = false;

  VorbisEncoder() {
    vorbis_info_init(&info);
    vorbis_comment_init(&comment);
  }
  ~VorbisEncoder() {
    if (analysing) {
      ogg_stream_clear(&stream);
      vorbis_block_clear(&block);
      vorbis_dsp_clear(&dsp);
    }
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
  }
  VorbisEncoder(const VorbisEncoder&) = delete;
  VorbisEncoder& operator=(const VorbisEncoder&) = delete;
};

// FNV-1a over the title's bytes, masked to 31 bits so the value stays non-negative when cast to
// the int that ogg_stream_init takes.
std::uint32_t serialFor(const std::string& title) {
  std::uint32_t hash = 2166136261u;
  for (unsigned char c : title) hash = (hash ^ c) * 16777619u;
  return hash & 0x7FFFFFFF;
}

// A page is its header followed by its body, both pointing into libogg's buffers, so they are
// copied out before the next pageout or flush reuses them.
void appendPage(std::string& bytes, const ogg_page& page) {
  bytes.append(reinterpret_cast<const char*>(page.header), static_cast<std::size_t>(page.header_len));
  bytes.append(reinterpret_cast<const char*>(page.body), static_cast<std::size_t>(page.body_len));
}

// Moves every finished block through the encoder into pages.
void drain(VorbisEncoder& e, std::string& bytes) {
  ogg_packet packet;
  ogg_page page;
  // blockout returns 1 while a block is ready. Analysis with a null packet leaves packet output to
  // the bitrate manager, which may release zero or several packets per block. pageout emits only
  // full pages, so leftover data waits for a later call or the final flush.
  while (vorbis_analysis_blockout(&e.dsp, &e.block) == 1) {
    vorbis_analysis(&e.block, nullptr);
    vorbis_bitrate_addblock(&e.block);
    while (vorbis_bitrate_flushpacket(&e.dsp, &packet) != 0) {
      ogg_stream_packetin(&e.stream, &packet);
      while (ogg_stream_pageout(&e.stream, &page) != 0) appendPage(bytes, page);
    }
  }
}

}  // namespace

void writeWave(const Audio& audio, const fs::path& file) {
  // Two bytes per sample, so 1000 stereo frames (2000 samples) give 4000 data bytes.
  const auto dataBytes = static_cast<std::uint32_t>(audio.samples.size() * 2);
  std::string bytes = "RIFF";
  // The RIFF size counts everything after this field: 4 bytes of WAVE, 24 of fmt chunk and 8 of
  // data chunk header, which makes 36 plus the data.
  putLittle(bytes, 36 + dataBytes, 4);
  bytes += "WAVEfmt ";
  putLittle(bytes, 16, 4);
  putLittle(bytes, 1, 2);  // PCM
  putLittle(bytes, static_cast<std::uint32_t>(audio.channels), 2);
  putLittle(bytes, static_cast<std::uint32_t>(audio.rate), 4);
  // Byte rate, then block align: at 44100 Hz stereo these are 44100*2*2 = 176400 bytes per second
  // and 4 bytes per frame.
  putLittle(bytes, static_cast<std::uint32_t>(audio.rate * audio.channels * 2), 4);
  putLittle(bytes, static_cast<std::uint32_t>(audio.channels * 2), 2);
  putLittle(bytes, 16, 2);
  bytes += "data";
  putLittle(bytes, dataBytes, 4);
  // Going through uint16 keeps the two's-complement bits of negative samples, so -1 is written as
  // FF FF.
  for (float s : audio.samples) putLittle(bytes, static_cast<std::uint16_t>(toPcm(s)), 2);
  writeBytes(file, bytes);
}

void writeOggVorbis(const Audio& audio, const fs::path& file, const std::string& title, float quality) {
  VorbisEncoder e;
  // A nonzero return throws. e's destructor then clears only info and comment, because analysing
  // is still false.
  if (vorbis_encode_init_vbr(&e.info, audio.channels, audio.rate, quality) != 0) {
    throw std::runtime_error("the Vorbis encoder refuses " + file.string());
  }
  vorbis_comment_add_tag(&e.comment, "TITLE", title.c_str());
  vorbis_comment_add_tag(&e.comment, "ARTIST", "Vantrix Online");
  vorbis_analysis_init(&e.dsp, &e.info);
  vorbis_block_init(&e.dsp, &e.block);
  ogg_stream_init(&e.stream, static_cast<int>(serialFor(title)));
  // From here on the destructor must also clear dsp, block and stream.
  e.analysing = true;

  std::string bytes;
  ogg_packet header, commentHeader, codeHeader;
  // The identification, comment and codebook packets must enter the stream in this order, before
  // any audio.
  vorbis_analysis_headerout(&e.dsp, &e.comment, &header, &commentHeader, &codeHeader);
  ogg_stream_packetin(&e.stream, &header);
  ogg_stream_packetin(&e.stream, &commentHeader);
  ogg_stream_packetin(&e.stream, &codeHeader);
  ogg_page page;
  // Audio starts on a page of its own, as players expect.
  while (ogg_stream_flush(&e.stream, &page) != 0) appendPage(bytes, page);

  constexpr std::size_t kBlock = 4096;
  const std::size_t frames = audio.frames();
  const auto channels = static_cast<std::size_t>(audio.channels);
  // Frames go in at most 4096 at a time: 10000 frames give blocks of 4096, 4096 and 1808.
  for (std::size_t at = 0; at < frames; at += kBlock) {
    const std::size_t count = std::min(kBlock, frames - at);
    float** buffer = vorbis_analysis_buffer(&e.dsp, static_cast<int>(count));
    for (std::size_t f = 0; f < count; ++f) {
      // De-interleaves the samples, because the encoder wants one array per channel while
      // `samples` holds frame after frame.
      for (std::size_t c = 0; c < channels; ++c) buffer[c][f] = audio.samples[(at + f) * channels + c];
    }
    vorbis_analysis_wrote(&e.dsp, static_cast<int>(count));
    drain(e, bytes);
  }
  // Writing zero frames marks the end of input. The last drain then yields the final packets, and
  // the flush pushes out the closing short page.
  vorbis_analysis_wrote(&e.dsp, 0);
  drain(e, bytes);
  while (ogg_stream_flush(&e.stream, &page) != 0) appendPage(bytes, page);
  writeBytes(file, bytes);
}

}  // namespace vantrix::content
