#include "content/CityDistricts.h"

#include <algorithm>
#include <cmath>

namespace content {

using engine::Vec3;

const char* ToString(District district) {
  switch (district) {
    case District::Avenue: return "Avenida";
    case District::HouseStreets: return "Bairro";
    case District::Downtown: return "Centro";
    case District::Beach: return "Orla";
    case District::Industrial: return "Zona Industrial";
    case District::Favela: return "Morro";
  }
  return "?";
}

District CityDistricts::At(float x, float z) {
  if (x >= Beach.XMin) return District::Beach;
  if (x >= HouseStreets.XMin - 20) return z < Downtown.ZMin ? District::HouseStreets : District::Downtown;
  if (x <= Favela.XMax + 20) return z < Favela.ZMin ? District::Industrial : District::Favela;
  return District::Avenue;
}

float CityDistricts::Hill(float x, float z) {
  float d = std::hypot(x - HillTop.x, z - HillTop.z);
  if (d >= HillRadius) return 0;
  float c = std::cos(3.14159265f * 0.5f * d / HillRadius);
  return HillHeight * c * c;
}

float CityDistricts::FavelaStreetHeight(float x, float z) {
  if (x < World.XMin || x > Favela.XMax || z < Favela.ZMin || z > Favela.ZMax + FavelaPitch) return 0;
  // Between the crossings the street is the bilinear blend of the hill at the four
  // crossings around: straight along each street, and every street meets its
  // crossings at the same height.
  float gx = (x - Favela.XMin) / FavelaPitch, gz = (z - Favela.ZMin) / FavelaPitch;
  float fx = std::floor(gx), fz = std::floor(gz);
  float tx = gx - fx, tz = gz - fz;
  float x0 = Favela.XMin + fx * FavelaPitch, z0 = Favela.ZMin + fz * FavelaPitch;
  float h00 = Hill(x0, z0), h10 = Hill(x0 + FavelaPitch, z0);
  float h01 = Hill(x0, z0 + FavelaPitch), h11 = Hill(x0 + FavelaPitch, z0 + FavelaPitch);
  return (h00 * (1 - tx) + h10 * tx) * (1 - tz) + (h01 * (1 - tx) + h11 * tx) * tz;
}

const std::vector<CityDistricts::Lot>& CityDistricts::HouseLots() {
  // On the west side of three of the house streets, in the two block rows north of
  // z = 10: clear ground, the door on the pavement by the street, facing east into the lot.
  static const std::vector<Lot> lots = [] {
    std::vector<Lot> v;
    for (float street : {432.f, 572.f, 712.f})
      for (float row : {75.f, 205.f}) v.push_back({{street + 26, 0, row}, {street + 9, 0, row}, 90});
    return v;
  }();
  return lots;
}

namespace {
CityDistricts::Spot On(District d, float x, float z, float yaw, float lift) {
  return {d, {x, CityDistricts::StreetHeight(x, z) + lift, z}, yaw};
}
std::vector<CityDistricts::Spot> Spots(float lift) {
  using D = District;
  return {
      On(D::Avenue, 15, 700, 0, lift),          On(D::Avenue, -125.5f, 1800, 0, lift),
      On(D::HouseStreets, 575, 0, 0, lift),     On(D::HouseStreets, 855, 300, 0, lift),
      On(D::Downtown, 715, 900, 0, lift),         On(D::Downtown, 995, 1800, 0, lift),
      On(D::Downtown, 435, 2300, 0, lift),      On(D::Beach, 1403, 200, 0, lift),
      On(D::Beach, 1403, 1300, 0, lift),        On(D::Beach, 1403, 2400, 0, lift),
      On(D::Industrial, -685, 300, 0, lift),    On(D::Industrial, -1060, 800, 0, lift),
      On(D::Industrial, -435, 0, 0, lift),      On(D::Favela, -988, 1639, 90, lift), 
      On(D::Favela, -1037, 2000, 0, lift),      On(D::Favela, -1437, 1500, 0, lift),
  };
}
}  // namespace

const std::vector<CityDistricts::Spot>& CityDistricts::RespawnSpots() {
  static const std::vector<Spot> spots = Spots(0.5f);
  return spots;
}

const std::vector<CityDistricts::Spot>& CityDistricts::CheckpointSpots() {
  static const std::vector<Spot> spots = Spots(1.5f);
  return spots;
}

}  // namespace content
