#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A run's input as plain text, so that a person can read and write one by hand, and a run can be played
// again exactly with its fixed step. The header says what the run depends on; then one line per tick
// whose input changed:
//
//   vantrix-replay 1
//   seed 42
//   fixed-step 20
//   stage CAVERNAS
//   ship Default
//   settings NumVidas=3 Invulnerable=0 MaxOptions=2 MaxOptionsTotal=4 AceleracionProgresiva=1
//   InvertirDireccion=0 input 0 none 120 right+fire 180 right 200 key f1 230 key alt+enter 260 type hello 270
//   type " two words "
//
// Ticks are the game's, from 0, the first tick of the run, whether the controls were read in them or
// not (a minimised window reads none); a state holds until the next line. The states are
// up, down, left, right, fire (button 1), take (button 2) and speed (button 3). "key NAME" presses a
// shell key in that tick (by its name as the help lists it, "f1", "esc", "enter", or its virtual-key
// number), with "alt+" before it when Alt was held; Enter, Esc, Backspace and Tab also type their
// character. "type TEXT" types the text; between double quotes it is taken as it stands, blanks at its
// ends included. Blank lines and lines that start with "#" are skipped.
namespace vantrix::shell {

// The settings of a run that change what happens in it.
struct AjustesCarrera {
  int NumVidas = 3;
  bool Invulnerable = false;
  int MaxOptions = 2;
  int MaxOptionsTotal = 4;
  bool AceleracionProgresiva = true;
  bool InvertirDireccion = false;
  std::string Nave = "Default";
};

struct CambioEntrada {
  long long tick = 0;
  std::uint64_t estados = 0;  // the seven input state bits
};

// A key pressed, or text typed, in one tick.
struct TeclaReplay {
  long long tick = 0;
  int tecla = 0;      // the virtual-key code; 0 for typed text alone
  std::string texto;  // what it types
  bool alt = false;   // pressed with Alt held
};

struct Replay {
  static constexpr int kVersion = 1;
  std::uint32_t seed = 0;
  int fixedStepMs = 0;
  std::string stage;
  AjustesCarrera ajustes;
  std::vector<CambioEntrada> cambios;  // in tick order, each tick once
  std::vector<TeclaReplay> teclas;     // in tick order

  // The input states during `tick`.
  std::uint64_t EstadosEn(long long tick) const;
  // The keys pressed and the text typed during `tick`.
  std::vector<TeclaReplay> TeclasEn(long long tick) const;
};

struct LecturaReplay {
  std::optional<Replay> replay;
  std::string error;  // "line 7: ..." when the text is not a replay
};

LecturaReplay LeerReplay(std::string_view texto);
std::string EscribirReplay(const Replay& replay);

// Records a run's input: a line only when the states changed, and every key pressed and text typed.
class GrabadorEntrada {
 public:
  explicit GrabadorEntrada(Replay cabecera) : replay_(std::move(cabecera)) {}
  void Anotar(long long tick, std::uint64_t estados);
  // A key typed in `tick`; it types what a replayed key line types.
  void AnotarTecla(long long tick, int tecla, bool alt);
  // Text typed in `tick`, without line breaks; text following text in the same tick joins it.
  void AnotarTexto(long long tick, std::string_view texto);
  const Replay& Grabado() const { return replay_; }

 private:
  Replay replay_;
};

// Mixes the local ship's position and score, every 100 ticks, into one value two runs can compare.
class ComprobacionReplay {
 public:
  void Anotar(long long tick, double x, double y, std::int64_t puntos);
  std::string Texto() const;  // 16 hexadecimal digits

 private:
  void Mezclar(std::uint64_t valor);
  std::uint64_t hash_ = 1469598103934665603ULL;
};

}  // namespace vantrix::shell
