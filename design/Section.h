// The section design of members: flexural sections and the moment capacities of beam and column sections.
#pragma once

#include <cstdint>

class CBeam;

// Positions along a beam and faces in tension of its moment capacity.
inline constexpr int32_t BEAM_POSITION_LEFT_SUPPORT = 0;
inline constexpr int32_t BEAM_POSITION_RIGHT_SUPPORT = 1;
inline constexpr int32_t BEAM_POSITION_SPAN = 2;
inline constexpr int32_t BEAM_FACE_TOP = 3;
inline constexpr int32_t BEAM_FACE_BOTTOM = 4;

// The moment capacity Mr (t m) of the beam's section at the position with the face in tension, from its provided
// bars; flags, when given, receives the capacity's four flags.
double CalcBeamMomentCapacity(const CBeam& beam, int32_t position, int32_t face, bool withCompressionSteel,
                              bool flangeAtSupports, int32_t flags[4] = nullptr);
