/*
 * Wraps one Dear ImGui context together with the SDL input and SDL_Renderer backends, each set up
 * only when its pointer was given. Methods that touch ImGui state make this context current first.
 * loadFonts reads both face files into fontFiles_, which the atlas borrows, and on any failure
 * goes back to ImGui's built-in font; rebuildFontTexture then drops the backend's texture so the
 * next frame uploads the new atlas. beginFrame and render pair up through inFrame_, and a
 * window-less layer feeds ImGui a fixed display size and time step instead of window data.
 */
#include "platform/dialog_layer.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <fstream>
#include <iterator>

#include "imgui.h"
#include "imgui_impl_sdl.h"
#include "imgui_impl_sdlrenderer.h"

namespace vantrix::platform {
namespace {

// Latin-1 covers every letter of our languages, "¿¡ñ©®¤" included; the extra ranges are the
// Windows-1252 punctuation (dashes, curly quotes, bullet, ellipsis, euro, trade mark) that texts decoded
// from that code page can hold.
constexpr ImWchar kGlyphRanges[] = {0x0020, 0x00FF, 0x2013, 0x2014, 0x2018, 0x201E, 0x2020, 0x2022,
                                    0x2026, 0x2026, 0x20AC, 0x20AC, 0x2122, 0x2122, 0};

// With no window there is no real frame time, so each headless frame advances ImGui's clock by a
// sixtieth of a second.
constexpr float kHeadlessFrameSeconds = 1.0f / 60.0f;

std::vector<char> readWholeFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  // An unreadable file gives an empty vector, which looksLikeFont rejects.
  if (!in) return {};
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// ImGui's font builder stops the program on data that is not a font at all, so the signature of a
// TrueType or OpenType file is checked first (collections are not used).
bool looksLikeFont(const std::vector<char>& data) {
  // 12 bytes is the size of a font's table directory header; anything shorter cannot be a font.
  if (data.size() < 12) return false;
  const std::string_view tag(data.data(), 4);
  // The first tag is built with an explicit length of 4 because it holds zero bytes.
  return tag == std::string_view("\0\1\0\0", 4) || tag == "true" || tag == "OTTO";
}

}  // namespace

// Returns views into text, so text must outlive them. Example: "a\r\nb\n" gives "a", "b" and "";
// empty text gives one empty line.
std::vector<std::string_view> splitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\n' && text[i] != '\r') continue;
    lines.push_back(text.substr(start, i - start));
    // Skips the "\n" of a "\r\n" pair so the pair makes only one break.
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  lines.push_back(text.substr(start));
  return lines;
}

// scale_ is pixels per inch over 96, e.g. 144 gives 1.5.
DialogLayer::DialogLayer(SDL_Window* window, SDL_Renderer* renderer, double pixelsPerInch)
    : window_(window), renderer_(renderer), scale_(pixelsPerInch / 96.0), context_(ImGui::CreateContext()) {
  makeCurrent();
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;  // dialogs place themselves; nothing to remember between runs
  io.LogFilename = nullptr;
  // The dialogs set the pointer shape themselves (arrow, hourglass) and must not be overridden.
  io.ConfigFlags |= ImGuiConfigFlags_NoMouseCursorChange;
  // Each backend is initialised only when its pointer was given; the destructor checks the same
  // pointers.
  if (window_ != nullptr) ImGui_ImplSDL2_InitForSDLRenderer(window_);
  if (renderer_ != nullptr) ImGui_ImplSDLRenderer_Init(renderer_);
  useDefaultFont();
}

// Backends shut down in reverse order of setup, before the context they live in is destroyed.
DialogLayer::~DialogLayer() {
  makeCurrent();
  if (renderer_ != nullptr) ImGui_ImplSDLRenderer_Shutdown();
  if (window_ != nullptr) ImGui_ImplSDL2_Shutdown();
  ImGui::DestroyContext(context_);
}

void DialogLayer::makeCurrent() const { ImGui::SetCurrentContext(context_); }

void DialogLayer::useDefaultFont() {
  ImFontAtlas& atlas = *ImGui::GetIO().Fonts;
  // The atlas is cleared before the face buffers are freed, so it never points at freed data.
  atlas.Clear();
  fontFiles_.clear();
  // Both styles share the one built-in font.
  regular_ = bold_ = atlas.AddFontDefault();
  atlas.Build();
  rebuildFontTexture();
}

// The renderer backend makes the font texture again on the next frame.
void DialogLayer::rebuildFontTexture() {
  if (renderer_ != nullptr) ImGui_ImplSDLRenderer_DestroyFontsTexture();
}

bool DialogLayer::loadFonts(const std::filesystem::path& regular, const std::filesystem::path& bold) {
  makeCurrent();
  std::vector<char> regularData = readWholeFile(regular);
  std::vector<char> boldData = readWholeFile(bold);
  // Both files are checked before the atlas is touched; this or any later failure ends with the
  // built-in font rather than a partly loaded set.
  if (!looksLikeFont(regularData) || !looksLikeFont(boldData)) {
    useDefaultFont();
    return false;
  }
  ImFontAtlas& atlas = *ImGui::GetIO().Fonts;
  atlas.Clear();
  fontFiles_.clear();
  fontFiles_.push_back(std::move(regularData));
  fontFiles_.push_back(std::move(boldData));
  ImFontConfig config;
  // fontFiles_ keeps ownership, so the atlas does not free the vectors' memory.
  config.FontDataOwnedByAtlas = false;
  // Rounded to whole pixels: at 120 pixels per inch 16 * 1.25 gives 20, and at a scale of 1.3 the
  // 20.8 becomes 21.
  const float height = static_cast<float>(std::nearbyint(kFontHeightAt96 * scale_));
  regular_ = atlas.AddFontFromMemoryTTF(fontFiles_[0].data(), static_cast<int>(fontFiles_[0].size()), height,
                                        &config, kGlyphRanges);
  bold_ = atlas.AddFontFromMemoryTTF(fontFiles_[1].data(), static_cast<int>(fontFiles_[1].size()), height,
                                     &config, kGlyphRanges);
  // A face that fails to load or a failed build puts the built-in font back.
  if (regular_ == nullptr || bold_ == nullptr || !atlas.Build()) {
    useDefaultFont();
    return false;
  }
  rebuildFontTexture();
  return true;
}

bool DialogLayer::processEvent(const SDL_Event& event) {
  // Without a window ImGui gets no events, and the game keeps them all.
  if (window_ == nullptr) return false;
  makeCurrent();
  ImGui_ImplSDL2_ProcessEvent(&event);
  // Mouse events are claimed when ImGui wants the mouse, key and text events when it wants the
  // keyboard; all others stay with the game.
  switch (event.type) {
    case SDL_MOUSEMOTION:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEWHEEL:
      return wantsMouse();
    case SDL_KEYDOWN:
    case SDL_KEYUP:
    case SDL_TEXTINPUT:
      return wantsKeyboard();
    default:
      return false;
  }
}

bool DialogLayer::wantsMouse() const {
  makeCurrent();
  return ImGui::GetIO().WantCaptureMouse;
}

bool DialogLayer::wantsKeyboard() const {
  makeCurrent();
  return ImGui::GetIO().WantCaptureKeyboard;
}

SDL_Point DialogLayer::displaySize() const {
  if (window_ == nullptr) return headlessSize_;
  SDL_Point size{0, 0};
  SDL_GetWindowSize(window_, &size.x, &size.y);
  return size;
}

void DialogLayer::beginFrame() {
  makeCurrent();
  // A second beginFrame before render is ignored, so ImGui never starts a frame inside another.
  if (inFrame_) return;
  if (renderer_ != nullptr) ImGui_ImplSDLRenderer_NewFrame();
  if (window_ != nullptr) {
    ImGui_ImplSDL2_NewFrame();
  } else {
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = ImVec2(static_cast<float>(headlessSize_.x), static_cast<float>(headlessSize_.y));
    io.DeltaTime = kHeadlessFrameSeconds;
  }
  ImGui::NewFrame();
  inFrame_ = true;
}

void DialogLayer::render() {
  makeCurrent();
  // Without a started frame there is nothing to end; ImGui::Render still ends the frame when there
  // is no renderer, so the next beginFrame can start a new one.
  if (!inFrame_) return;
  ImGui::Render();
  inFrame_ = false;
  if (renderer_ != nullptr) ImGui_ImplSDLRenderer_RenderDrawData(ImGui::GetDrawData());
}

ImFont* DialogLayer::font(DialogFont style) const { return style == DialogFont::Bold ? bold_ : regular_; }

SDL_Point DialogLayer::measureText(std::string_view text, DialogFont style) const {
  makeCurrent();
  // Dereferences the chosen face, so it needs a font from the constructor or a font load.
  const ImFont& face = *font(style);
  float widest = 0.0f;
  const std::vector<std::string_view> lines = splitLines(text);
  for (std::string_view line : lines) {
    const ImVec2 size =
        face.CalcTextSizeA(face.FontSize, FLT_MAX, 0.0f, line.data(), line.data() + line.size());
    widest = std::max(widest, size.x);
  }
  // Every line counts, empty ones included: "ab\ncd\n" at a 16-pixel font is three lines and 48
  // pixels high.
  const float height = face.FontSize * static_cast<float>(lines.size());
  return {static_cast<int>(std::ceil(widest)), static_cast<int>(std::ceil(height))};
}

}  // namespace vantrix::platform
