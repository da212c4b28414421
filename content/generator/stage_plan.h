#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "picture.h"

namespace vantrix::content {

// One line of mapa.pmg: a picture of the stage's "Graficos" repeated `columns` x `rows` times.
struct MapObject {
  int x = 0;
  int y = 0;
  int columns = 1;
  int rows = 1;
  int z = 5;
  std::string picture;  // file name with extension
  int tipo = 0;         // 0 solid, 1 decoration, 2 barrier, 3 regenerating barrier
  int animSpeed = 0;    // 1/8192 frame per millisecond
  int plane = 0;        // parallax plane 0..5
  int alpha = 255;
  int drawMode = 0;  // 0 plain, 1 additive, 2 subtractive
};

// An event parameter that takes the type's value from the built-in Enemigos.ini.
inline constexpr int kBuiltInParameter = -1;

// One line of eventos.pme. Enemy events have kind 0; the others use `parameter` (field 10).
struct StageEvent {
  int from = 0;  // scroll position where the zone starts
  int kind = 0;
  int x = 0;
  int y = 0;
  int type = 0;
  int speed = 0;  // x 256
  int firing = 0;
  int capsule = 0;
  bool endsStage = false;
  int parameter = 0;  // the enemy's identifier, or the other event's parameter
  int group = 0;
  int to = 0;     // end of the zone
  int delay = 0;  // ms between creations
  int spreadX = 0;
  int spreadY = 0;
  char subtype = 'A';
  char enemyClass = 'N';
  int z = 7;
  int parametro0 = 0;
  int parametro1 = kBuiltInParameter;  // the type's Parametro1Value of the built-in settings
  int parametro2 = kBuiltInParameter;
  int count = 1;
};

// A picture of the stage with its Graficos.ini / Fondos.ini settings. Transparent pictures are keyed
// on black, written as TransColor=0 so a drawn bottom-left pixel never becomes the key.
struct StagePicture {
  GeneratedPicture picture;
  bool transparent = true;
};

struct StageMusic {
  std::string file;
  int volume = 80;
};

struct BackgroundLayer {
  std::string picture;  // file name in "Fondos"
  int speedH = 0;       // 1/256 pixel per millisecond
  int speedV = 0;
  int alpha = 255;
  int drawMode = 0;
  int z = -30;
  bool transparent = false;  // drawn with the picture's key colour
};

// Everything a stage package holds, ready to be written.
struct StagePlan {
  std::string identifier;  // folder name, no blanks
  std::string name;
  std::string description;
  int level = 1;
  int timeLimit = 300;  // seconds
  bool stars = true;
  bool clouds = false;
  std::vector<StageMusic> musics;
  std::vector<BackgroundLayer> layers;
  std::vector<StagePicture> tiles;        // Graficos
  std::vector<StagePicture> backgrounds;  // Fondos
  std::vector<StagePicture> enemies;      // Enemigos: the stage's own subtype pictures
  std::string enemySettings;              // Enemigos.ini text; empty for none
  std::vector<MapObject> objects;
  std::vector<StageEvent> events;
  int length = 0;     // pixels
  int previewAt = 0;  // camera X of the catalogue preview
  // The built-in enemy pictures, borrowed, so previews and views show the enemies where the events
  // put them; null shows scenery only.
  const std::vector<GeneratedPicture>* enemyArt = nullptr;
};

// Writes the package into `folder` (emptied first) with its preview and a digest in Info.ini; its music
// files are copied from `music`.
void writeStageFolder(const StagePlan& plan, const std::filesystem::path& folder,
                      const std::filesystem::path& music);
// The catalogue picture of a stage: a 120 x 96 view a little way in, framed.
GeneratedPicture stagePreview(const StagePlan& plan);
// Packs a written stage folder into a zip whose one top folder is the stage's identifier.
void writeStageArchive(const std::filesystem::path& folder, const std::filesystem::path& archive);

// The stage as the player sees it from camera positions `cameraX`, shrunk by `shrink` (1 = 640 x 480),
// one pattern per position: background layer 1, then every map object by depth, with plane parallax.
// Used for the preview and the contact sheet.
GeneratedPicture renderStageViews(const StagePlan& plan, const std::vector<int>& cameraX, int shrink,
                                  std::string name);

// Our stages, each named after its identifier, in the order of the campaign.
StagePlan cavernasStage();
StagePlan fundicionStage();
StagePlan ruinasStage();
StagePlan colmenaStage();
StagePlan tormentaStage();
StagePlan ciudadelaStage();

// Writes our stages into `mapas` (some as folders, the others as zip archives made from a folder in
// `staging`, as players install them) and returns the pictures the stage contact sheet shows. `enemyArt` (the built-in
// enemy pictures) only appears in previews and views; `music` holds the tracks the stages name.
std::vector<GeneratedPicture> writeStages(const std::vector<GeneratedPicture>& enemyArt,
                                          const std::filesystem::path& mapas,
                                          const std::filesystem::path& staging,
                                          const std::filesystem::path& music);

}  // namespace vantrix::content
