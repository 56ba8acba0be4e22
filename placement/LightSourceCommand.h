// The light source command: point, directed and spot lights and cameras placed in a storey plan and aimed.
#pragma once

#include <cstdint>

#include "placement/PlacementCommand.h"

// "LS POINT", "LS DIRECTED", "LS CONE" and "LS CAMERA" place a light or camera of the 3D view (made by the 3D view,
// with the defaults of its settings) at a click. A point light is added at once; the others are added by a second
// click, which they look at. Between the two the object turns towards the cursor, and Enter switches that off and
// on: while it is off, the object keeps the direction it has and the second click only adds it. "LS SETTINGS" and "LS CSET" edit the light or camera defaults first and then go on as
// "LS POINT" and "LS CAMERA". Each object added raises the next number of its settings.
class CLightSourceCommand : public CPlacementCommand {
 public:
  CLightSourceCommand(CDrawingWnd* window, LPCSTR name);

  void Start() override;
  void OnFirstPoint() override;
  void TrackPoint() override;
  void OnNextPoint() override;
  void OnChar(UINT character) override;
  void Cancel() override;

  int32_t GetLightSubtype() const { return m_subtype; }
  bool IsAiming() const { return m_aim != 0; }

 private:
  // The object in hand moves to the point, keeping its height and view angles.
  void PlaceAt(const Point2D& point);
  // The object in hand turns to look at the point.
  void AimAt(const Point2D& point);

  int32_t m_subtype = 1;
  // Mouse moves turn the object in hand towards the cursor.
  BYTE m_aim = 0;
};
