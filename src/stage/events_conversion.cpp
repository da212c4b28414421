#include <cstddef>
#include <optional>
#include <vector>

#include "stage/events_file.h"

// Stages written before editor version 13 marked the start and the end of an effect with two events of
// different old kinds; today one event carries the whole zone.
namespace vantrix::stage {
namespace {

class Conversion {
 public:
  Conversion(std::vector<TBRMEvento>& eventos, std::int32_t anchoMapa)
      : eventos_(eventos), quitados_(eventos.size(), false), anchoMapa_(anchoMapa) {}

  void Ejecutar() {
    for (std::size_t i = 0; i < eventos_.size(); ++i) {
      if (!quitados_[i]) Convertir(i);
    }
    std::size_t indice = 0;
    std::erase_if(eventos_, [&](const TBRMEvento&) { return quitados_[indice++]; });
  }

 private:
  // The first event after `i`, not taken out, whose old kind is within [desde, hasta].
  std::optional<std::size_t> Siguiente(std::size_t i, int desde, int hasta) const {
    for (std::size_t j = i + 1; j < eventos_.size(); ++j) {
      const int tipo = eventos_[j].TipoEvento;
      if (!quitados_[j] && tipo >= desde && tipo <= hasta) return j;
    }
    return std::nullopt;
  }

  // Ends event i where the first later event of the given old kinds starts (the map's end without one),
  // taking that event out when `quitar` says so.
  void TerminarEn(std::size_t i, int desde, int hasta, bool (*quitar)(const TBRMEvento&)) {
    const auto fin = Siguiente(i, desde, hasta);
    eventos_[i].PosXFinScroll = fin ? eventos_[*fin].PosXIniScroll : anchoMapa_;
    if (fin && quitar(eventos_[*fin])) quitados_[*fin] = true;
  }

  void Convertir(std::size_t i) {
    TBRMEvento& evento = eventos_[i];
    const int antiguo = evento.TipoEvento;
    const auto siempre = [](const TBRMEvento&) { return true; };
    const auto nunca = [](const TBRMEvento&) { return false; };
    if (antiguo >= 1 && antiguo <= 4) {
      evento.TipoEvento = teFondo;
      evento.IDEnemigo = antiguo;
      TerminarEn(i, antiguo + 4, antiguo + 4, siempre);
    } else if (antiguo >= 5 && antiguo <= 8) {
      quitados_[i] = true;
    } else if (antiguo == 9 || antiguo == 10) {
      evento.TipoEvento = antiguo == 9 ? tePararConEnemigo : tePararSegundos;
      evento.PosXFinScroll = evento.PosXIniScroll + 640;
    } else if (antiguo == 11) {
      evento.TipoEvento = teFactorX;
      TerminarEn(i, 11, 11, [](const TBRMEvento& fin) { return fin.Parametro() == 1; });
    } else if (antiguo >= 12 && antiguo <= 16) {
      evento.TipoEvento = teMusica;
      evento.IDEnemigo = antiguo - 11;
      TerminarEn(i, 12, 16, nunca);
    } else if (antiguo == 17 || antiguo == 18) {
      evento.TipoEvento = antiguo == 17 ? teEstrellas : teNuves;
      evento.IDEnemigo = 0;
      TerminarEn(i, antiguo + 2, antiguo + 2, siempre);
    } else if (antiguo == 19 || antiguo == 20) {
      // An end without its start: the effect ran from the stage's beginning.
      evento.TipoEvento = antiguo == 19 ? teEstrellas : teNuves;
      evento.IDEnemigo = 0;
      evento.PosXIniScroll = 0;
    }
  }

  std::vector<TBRMEvento>& eventos_;
  std::vector<bool> quitados_;
  std::int32_t anchoMapa_;
};

}  // namespace

void ConvertirEventosAntiguos(std::vector<TBRMEvento>& otros, std::int32_t anchoMapa) {
  Conversion(otros, anchoMapa).Ejecutar();
}

}  // namespace vantrix::stage
