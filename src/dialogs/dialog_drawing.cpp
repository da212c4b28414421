/*
 * Draws the dialog windows with ImGui. EmpezarVentana pins a window to an SDL rectangle and pushes
 * the style that makes it black, blended and silver-framed. TerminarVentana ends the window and
 * pops what was pushed, by count. Between the two calls, the text and frame helpers draw on the
 * current window's draw list, turning window-relative boxes into screen positions through
 * APantalla. The two calls must always be paired, since the style stack is popped by fixed counts.
 */
#include "dialogs/dialog_drawing.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "imgui.h"
#include "platform/dialog_layer.h"

namespace vantrix::dialogs {
namespace {

// ImGuiStyleVar_Alpha takes a fraction from 0 to 1, so the byte 200 is scaled down to about 0.784.
constexpr float kOpacidad = 200.0f / 255.0f;
constexpr Color kPlata{192, 192, 192};

// Style alpha applies, so every part of the window is blended like its background.
ImU32 ColorImGui(Color c) { return ImGui::GetColorU32(IM_COL32(c.r, c.g, c.b, 255)); }

// The draw list takes absolute screen positions, so the current window's top-left corner is added.
// For example, a window at (100, 50) with x=10, y=5 gives (110, 55). This only means something
// inside Begin/End.
ImVec2 APantalla(int x, int y) {
  const ImVec2 origen = ImGui::GetWindowPos();
  return {origen.x + static_cast<float>(x), origen.y + static_cast<float>(y)};
}

}  // namespace

void EmpezarVentana(const char* id, const SDL_Rect& rect, bool alFrente) {
  // ImGuiCond_Always applies the place and size again every frame, so the rectangle passed in, not
  // ImGui, decides where the window is.
  ImGui::SetNextWindowPos(ImVec2(static_cast<float>(rect.x), static_cast<float>(rect.y)), ImGuiCond_Always);
  ImGui::SetNextWindowSize(ImVec2(static_cast<float>(rect.w), static_cast<float>(rect.h)), ImGuiCond_Always);
  if (alFrente) ImGui::SetNextWindowFocus();
  ImGui::PushStyleVar(ImGuiStyleVar_Alpha, kOpacidad);
  ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0, 0));
  ImGui::PushStyleVar(ImGuiStyleVar_WindowRounding, 0.0f);
  ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 1.0f);
  ImGui::PushStyleVar(ImGuiStyleVar_WindowMinSize, ImVec2(1, 1));
  ImGui::PushStyleColor(ImGuiCol_WindowBg, IM_COL32(0, 0, 0, 255));
  ImGui::PushStyleColor(ImGuiCol_Border, IM_COL32(kPlata.r, kPlata.g, kPlata.b, 255));
  ImGuiWindowFlags flags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove |
                           ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoNav;
  // A background window neither comes forward when clicked nor takes focus on appearing, so a
  // window drawn with alFrente stays above it.
  if (!alFrente) flags |= ImGuiWindowFlags_NoBringToFrontOnFocus | ImGuiWindowFlags_NoFocusOnAppearing;
  ImGui::Begin(id, nullptr, flags);
}

void TerminarVentana() {
  ImGui::End();
  // These counts match the two colours and five variables pushed in EmpezarVentana; changing
  // either list means changing these numbers.
  ImGui::PopStyleColor(2);
  ImGui::PopStyleVar(5);
}

void DibujarTextoCentrado(ImFont* fuente, const SDL_Rect& caja, std::string_view texto, Color color) {
  ImDrawList& lista = *ImGui::GetWindowDrawList();
  const ImVec2 esquina = APantalla(caja.x, caja.y);
  const ImVec2 opuesta = APantalla(caja.x + caja.w, caja.y + caja.h);
  // The clip is intersected with the current one, so text past the box's edges is cut off.
  lista.PushClipRect(esquina, opuesta, true);
  float y = esquina.y;
  for (std::string_view linea : platform::splitLines(texto)) {
    const char* fin = linea.data() + linea.size();
    const float ancho = fuente->CalcTextSizeA(fuente->FontSize, FLT_MAX, 0.0f, linea.data(), fin).x;
    const float x = esquina.x + std::max(0.0f, (static_cast<float>(caja.w) - ancho) / 2.0f);
    lista.AddText(fuente, fuente->FontSize, ImVec2(std::floor(x), y), ColorImGui(color), linea.data(), fin);
    // Lines advance by the font size alone, with no extra spacing.
    y += fuente->FontSize;
  }
  lista.PopClipRect();
}

void DibujarMarco(const SDL_Rect& caja, Color relleno, Color borde) {
  ImDrawList& lista = *ImGui::GetWindowDrawList();
  const ImVec2 esquina = APantalla(caja.x, caja.y);
  const ImVec2 opuesta = APantalla(caja.x + caja.w, caja.y + caja.h);
  lista.AddRectFilled(esquina, opuesta, ColorImGui(relleno));
  // The border is drawn after the fill so it stays on top.
  lista.AddRect(esquina, opuesta, ColorImGui(borde));
}

}  // namespace vantrix::dialogs
