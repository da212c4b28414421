#include "program/main_window_game.h"

#include "dialogs/dialogs.h"
#include "language/texts.h"
#include "platform/image_list.h"
#include "platform/sprite_engine.h"
#include "platform/window.h"
#include "program/main_window_adapters.h"
#include "program/main_window_input.h"
#include "program/stage_scenery_adapter.h"
#include "program/game_states.h"
#include "program/current_stage.h"
#include "program/title_menu.h"
#include "program/chat_panel.h"
#include "program/null_game_ports.h"
#include "shell/config.h"
#include "shell/log/log.h"
#include "shell/folders.h"
#include "shell/skin_load.h"
#include "stage/background_layer.h"
#include "stage/stage.h"

namespace vantrix::program {

namespace {

using shell::EstadoJuego;

shell::TSkin LeerSkinElegida(const MainWindowParts& p, SonidoJuego& sonido) {
  const shell::Config& config = p.configuracion.valores();
  const std::string& nombre = p.configuracion.instalacionUsuario() ? config.SkinD : config.Skin;
  const shell::DestinoSkin destino{p.carpetas.CarpetaPrograma, p.carpetas.CarpetaDatos, p.imagenes, sonido,
                                   [&dialogos = p.dialogos, &textos = p.textos](const std::string& fichero) {
                                     dialogos.MostrarMensajePregunta(textos.mensaje("m101") + fichero, "",
                                                                     textos.boton(1), "");
                                   }};
  return shell::CargarSkin(nombre, destino);
}

}  // namespace

// Everything the states talk to, in the order it is made.
struct MainWindowGame::Motores {
  explicit Motores(MainWindowParts& p)
      : pantalla(p.ventana, p.carpetas.CarpetaPrograma / "Fonts"),
        entrada(p.controles, p.estado),
        preguntas(p.dialogos),
        nave(p.configuracion.valores().NumVidas),
        jugadores(nave),
        chat(ChatPanel::Piezas{p.sprites, p.ventana.canvas(), pantalla.Texto(), p.imagenes,
                               p.controles.input(), p.textos, skin, nave,
                               p.configuracion.valores().AlfabetoPeques}),
        marcador(pantalla, p.sprites),
        skin(LeerSkinElegida(p, sonido)),
        escenario(p.sprites, p.imagenes, p.estado, fase, p.aleatorio),
        juego{p.estado,   v,         skin,         p.configuracion.valores(),
              p.textos,   p.reloj,   p.sprites,    p.imagenes,
              p.previews, p.mapas,   p.infoActual, fase,
              pantalla,   entrada,   preguntas,    sonido,
              nave,       jugadores, online,       escenario,
              chat,       marcador,  ventanas,     p.acciones},
        estados(juego),
        area(juego) {
    fase.carpetaMapas = p.carpetas.CarpetaDatos / "Mapas";
    fase.carpetaPrograma = p.carpetas.CarpetaPrograma;
    fase.fabrica = [&sprites = p.sprites](const stage::ParametrosMapa& parametros) {
      stage::ParametrosMapa conCapas = parametros;
      conCapas.crearCapasFondo = stage::CreadorCapasFondo(sprites);
      return std::make_unique<stage::TBRMMapa>(conCapas);
    };
    nave.Datos().Nombre = p.configuracion.valores().NombreJugador;
  }

  GameVariables v;
  FaseActual fase;
  PantallaVentana pantalla;
  EntradaControles entrada;
  PreguntasDialogos preguntas;
  SonidoJuegoNulo sonido;
  NaveNula nave;
  JugadoresLocales jugadores;
  OnlineNulo online;
  ChatPanel chat;
  MarcadorSoloSprites marcador;
  VentanasNulas ventanas;
  shell::TSkin skin;
  StageSceneryAdapter escenario;
  Game juego;
  GameStates estados;
  StageArea area;
  std::optional<std::string> faseInicial;  // --stage, until it has started
};

// The states, with the steps of a run that starts a stage from the command line.
class MainWindowGame::Estados final : public shell::EstadosTick {
 public:
  explicit Estados(Motores& m) : m_(m) {}
  shell::FinEstado Ejecutar(EstadoJuego estado) override {
    const shell::FinEstado fin = m_.estados.Ejecutar(estado);
    if (m_.faseInicial) SeguirFaseInicial(estado);
    return fin;
  }

 private:
  void SeguirFaseInicial(EstadoJuego ejecutado) {
    Game& j = m_.juego;
    if (ejecutado == EstadoJuego::ejPasarMenu && j.shell.EstadoJuego == EstadoJuego::ejMenu) {
      m_.estados.menu().Actuar(kOffline);
      return;
    }
    if (ejecutado != EstadoJuego::ejPasarChat || j.shell.EstadoJuego != EstadoJuego::ejChat) return;
    CargarFase(j, stage::BuscarMapa(j.mapas, *m_.faseInicial));
    m_.faseInicial.reset();
    if (!j.fase.Mapa) return;  // the load error is on screen; the lobby stays
    j.v.opcionLobby = OpcionLobby::Play;
    m_.estados.lobby().Empezar();
  }

  Motores& m_;
};

// The ships as the loop notes them.
class MainWindowGame::Jugadores final : public shell::JugadoresTick {
 public:
  explicit Jugadores(JugadoresJuego& jugadores) : jugadores_(jugadores) {}
  std::vector<shell::ResumenJugador> ListaJugadores() const override {
    std::vector<shell::ResumenJugador> lista;
    for (NaveJuego* nave : jugadores_.Lista()) {
      const DatosNave& d = nave->Datos();
      lista.push_back({0, d.Local, d.TengoLaFase, d.Estado});
    }
    return lista;
  }

 private:
  JugadoresJuego& jugadores_;
};

MainWindowGame::MainWindowGame(MainWindowParts piezas) : motores_(std::make_unique<Motores>(piezas)) {
  estadosTick_ = std::make_unique<Estados>(*motores_);
  jugadoresTick_ = std::make_unique<Jugadores>(motores_->jugadores);
}

MainWindowGame::~MainWindowGame() = default;

shell::EstadosTick& MainWindowGame::estados() { return *estadosTick_; }
shell::FaseTick& MainWindowGame::fase() { return motores_->area; }
shell::JugadoresTick& MainWindowGame::jugadores() { return *jugadoresTick_; }

void MainWindowGame::LiberarFase() { program::LiberarFase(motores_->juego); }

bool MainWindowGame::EmpezarEnFase(std::string_view identificador) {
  const stage::TBRMInfoMapa* entrada = stage::BuscarMapa(motores_->juego.mapas, identificador);
  if (entrada == nullptr) return false;
  motores_->faseInicial = entrada->Identificador;
  return true;
}

std::string MainWindowGame::Informe() const {
  const Game& j = motores_->juego;
  return std::string("state=") + NombreEstado(j.shell.EstadoJuego) +
         " stages_completed=" + std::to_string(j.v.FasesCompletadas);
}

}  // namespace vantrix::program
