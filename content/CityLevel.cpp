#include "content/CityLevel.h"

#include <memory>
#include <string>

#include "bike/camera/BikeCamera.h"
#include "bike/effects/DeveloperTools.h"
#include "bike/player/BikeSpawner.h"
#include "bike/player/PlayerEntity.h"
#include "city/dailies/DailyTrackerSystem.h"
#include "city/housing/OutOfBoundsTeleporter.h"
#include "city/missions/MissionHosts.h"
#include "content/BikeCameraRig.h"
#include "content/CityHouses.h"
#include "content/CityLooks.h"
#include "content/CityMinimap.h"
#include "content/CityTraffic.h"
#include "content/CityWorld.h"
#include "content/GameServices.h"
#include "content/MissionContent.h"
#include "content/RideLooks.h"
#include "content/RidePlayer.h"
#include "content/GameplayBikes.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "framework/audio/SoundVolumes.h"
#include "framework/boot/CloudSavingService.h"
#include "framework/boot/GameServicesController.h"
#include "framework/boot/LocalSaveStore.h"
#include "framework/console/ConsoleLog.h"
#include "framework/loop/LevelController.h"
#include "framework/loop/RespawnAnchor.h"
#include "framework/online/ProcessDeeplink.h"

namespace content {

namespace {

using engine::Vec3;

constexpr float kSideStreetWidth = 10;

engine::SceneObject& Box(const std::string& name, const Vec3& center, const Vec3& size, int layer,
                         const std::shared_ptr<engine::Material>& material) {
  auto& o = engine::SceneObject::Create(name);
  o.SetLayer(layer);
  o.GetTransform().SetPosition(center);
  o.AddComponent<engine::BoxCollider>().SetSize(size);
  auto& renderer = o.AddComponent<engine::MeshRenderer>();
  renderer.SetMesh(RideLooks::BoxMesh(size));  // equal boxes share a mesh: one batch each
  renderer.SetSharedMaterial(material);
  return o;
}

}  // namespace

void CityLevel::Build(engine::Scene& scene) {
  engine::SceneObject::Create("Level").AddComponent<Game::Entities::LevelController>();
  engine::SceneObject::Create("Daily Tracker").AddComponent<Game::Dailies::DailyTrackerEntity>();
  BuildSceneSound();
  BuildLevelMusic("Avenida");
  // Developer tools: the frame-rate label (ShowFps) and the "mipLimit" console command.
  auto& tools = engine::SceneObject::Create("Developer Tools");
  tools.AddComponent<Plugins::VelkoBike::Helpers::FPSGUI>();
  tools.AddComponent<Plugins::VelkoBike::Helpers::RealtimeTextureQuality>();
  CityLooks looks;
  CityLooks::Day.Apply();

  int road = engine::LayerMask::NameToLayer("Road");
  int ground = engine::LayerMask::NameToLayer("Default");
  int building = engine::LayerMask::NameToLayer("Building");
  int car = engine::LayerMask::NameToLayer("Car");
  auto asphalt = engine::Material::Create("Asphalt", {0.18f, 0.18f, 0.2f, 1});
  auto grass = engine::Material::Create("Ground", {0.35f, 0.45f, 0.3f, 1});
  auto brick = engine::Material::Create("Wall", {0.55f, 0.3f, 0.25f, 1});
  auto cone = engine::Material::Create("Cone", {1, 0.5f, 0, 1});

  const float zMin = StartZ - BlockPitch * 2, zMax = AvenueEndZ;
  const float length = zMax - zMin, zMid = (zMin + zMax) * 0.5f;
  // Ground top 1 cm under the asphalt (y = 0) so no two surfaces coincide.
  Box("Ground", {0, -1.01f, zMid}, {800, 2, length + 200}, ground, grass);
  BuildAmbience("ambience/city", {0, 10, zMid}, {800, 40, length + 200}, 0.35f);

  // Streets along z: the avenue and two side streets on each side.
  for (int i = -2; i <= 2; ++i) {
    float x = AvenueX + BlockPitch * i;
    float width = i == 0 ? AvenueWidth : kSideStreetWidth;
    Box(i == 0 ? "Avenue" : "Street " + std::to_string(i), {x, -0.25f, zMid}, {width, 0.5f, length}, road, asphalt);
  }
  // Cross streets along x, 1 cm lower than the streets they cross.
  const float xMin = AvenueX - BlockPitch * 2 - 5, xMax = AvenueX + BlockPitch * 2 + 5;
  int crossings = 0;
  for (float z = zMin; z <= zMax; z += BlockPitch, ++crossings)
    Box("Cross Street " + std::to_string(crossings), {(xMin + xMax) * 0.5f, -0.26f, z}, {xMax - xMin, 0.5f, 10},
        road, asphalt);

  // A box building on every block.
  int n = 0;
  for (float z = zMin + BlockPitch * 0.5f; z < zMax; z += BlockPitch)
    for (int i = -2; i < 2; ++i) {
      float x = AvenueX + BlockPitch * (i + 0.5f);
      float height = 8.f + static_cast<float>((n * 7) % 5) * 6.f;
      Vec3 size{44, height, 44};
      looks.DressBuilding(Box("Building " + std::to_string(n), {x, height * 0.5f, z}, size, building, looks.Facade(n)),
                          size);
      ++n;
    }

  // Parked cars at the avenue's kerbs.
  for (int i = 0; i < 6; ++i) {
    float side = i % 2 == 0 ? 1.f : -1.f;
    Vec3 at{AvenueX + side * (FirstCar.x - AvenueX), FirstCar.y, FirstCar.z + 130.f * i};
    Vec3 size{1.8f, 1.5f, 4.2f};
    auto& parked = Box("Parked Car " + std::to_string(i), at, size, car, looks.CarPaint(i));
    looks.DressParkedCar(parked, size);
    // Its pass-by: a volume a little wider than the car (a bike crossing it is close).
    AddCarPassBy(parked, {}, false);
  }

  // A wall across a side street.
  Box("Wall", WallCenter, {12, 3, 1}, ground, brick);

  // Cones along the avenue's left side: light bodies the bike may knock over.
  for (int i = 0; i < 8; ++i) {
    auto& c = Box("Cone " + std::to_string(i), {AvenueX - 4.5f, 0.4f, 40.f + 60.f * i}, {0.4f, 0.8f, 0.4f}, ground,
                  cone);
    c.SetTag("SmallObject");
    c.AddComponent<engine::RigidBody>().SetMass(3);
    looks.DressCone(c);
  }

  looks.BuildStreetLooks({AvenueX, AvenueWidth, kSideStreetWidth, BlockPitch, zMin, zMax});

  // Out of bounds: a volume under the whole city and far past its edges, so a bike
  // that rides off the ground falls into it and is put back.
  auto& outOfBounds = engine::SceneObject::Create("Out Of Bounds");
  outOfBounds.GetTransform().SetPosition({0, OutOfBoundsTop - 500, zMid});
  auto& volume = outOfBounds.AddComponent<engine::BoxCollider>();
  volume.SetSize({4000, 1000, length + 4000});
  volume.SetIsTrigger(true);
  outOfBounds.AddComponent<Game::Entities::OutOfBoundsTeleporter>();

  // Respawn anchors along the avenue, facing +z.
  for (float z = StartZ; z < zMax; z += BlockPitch * 2) {
    auto& anchor = engine::SceneObject::Create("Respawn Anchor");
    anchor.GetTransform().SetPosition({AvenueX, 0.5f, z});
    anchor.AddComponent<Game::Entities::RespawnAnchor>();
  }

  // The doors and the minimap (drawn from the streets above), before the bike.
  engine::Component& startMarker = CityHouses::Build();
  CityMinimap::Build();

  // Road traffic, before the bike that it follows; then the streamed city around.
  CityTraffic::Build();
  CityWorld::Build();

  // The bike camera rig.
  BikeCameraRig::Build(SpawnerPosition + engine::Vec3{0, 2, -5}, true);

  // The walker.
  RidePlayer::BuildWalker("Player", {AvenueX + 3, 0, StartZ + 3});

  // The bike spawner: the player starts on the bike.
  auto& spawnerObject = engine::SceneObject::Create("Bike Spawner");
  spawnerObject.GetTransform().SetPosition(SpawnerPosition);
  spawnerObject.AddComponent<Game::Entities::BikeSpawnerEntity>().SpawnPlayerOnBike = true;

  MissionContent::Build(scene);
  if (auto* story = engine::FindObjectOfType<Game::Entities::MissionControllerEntity>(true))
    story->StartMissionTrigger = &startMarker;
}

void EnsureRunServices() {
  if (engine::FindObjectOfType<Game::Services::CloudSavingService>(true)) return;
  using taConsole::ConsoleLog;
  auto& services = engine::SceneObject::Create("Boot Services");
  auto& saves = services.AddComponent<Game::Services::CloudSavingService>();
  services.AddComponent<Game::Services::GameServicesController>();
  Game::Services::GameServicesController::IsGuestMode = true;
  BuildGameServices();
  auto device = Game::Systems::Boot::LocalSaveStore::ReadDeviceRecord();
  if (device.State == Game::Systems::Boot::DeviceRecord::Kind::Unreadable)
    ConsoleLog::Log("[Save System] Stored record unreadable; starting from the new player's record",
                    ConsoleLog::LogType::Error);
  saves.Data = std::move(device).OrNewPlayer();
  Game::Services::ProcessDeeplink::SaveRecordLoaded();
}

}  // namespace content
