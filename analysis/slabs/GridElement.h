// The grid member of the rib analyses: a straight T-section rib between two nodes with shear deformation, its
// stiffness turned into plan axes, its fixed-end forces under a uniform load, and its end forces.
#pragma once

#include <array>
#include <cstdint>

class CMatrix;

// Freedoms of a grid node, in this order: translations along x, y and z (the deflection w, along the loads),
// rotations about x, y and z. Local axes of a member: y′ along it, x′ = (sin θ, −cos θ) square to it, z.
using GridMatrix = std::array<std::array<double, 12>, 12>;
using GridVector = std::array<double, 12>;
using GridBlock = std::array<std::array<double, 6>, 6>;

struct GridMember {
  double E = 0;  // t/m2; the shear modulus is E / 2.3
  double A = 0;  // m2
  double J = 0;  // torsion constant, m4
  double I = 0;  // second moment for vertical bending, m4
  double X = 0;  // second moment for bending in plan, m4
  double L = 0;  // m
  double sinT = 0;
  double cosT = 1;
};

// The shear factor 1 / (1 + 33.12 I / (A L²)): the shear modulus E / 2.3 and the shear area A / 1.2. 1 without
// an area or a length.
double GridShearFactor(double inertia, double area, double length);
// The member's 12 × 12 stiffness in plan axes.
GridMatrix GridElementStiffness(const GridMember& member);
// Tᵀ·k·T of one 6 × 6 block, T = diag(R, R) with R's rows (sin θ, −cos θ, 0), (cos θ, sin θ, 0), (0, 0, 1).
void TransformToPlanAxes(GridBlock& block, double sinT, double cosT);
// The local fixed-end forces of a uniform load q: at each end the shear q L / 2, the start moment +q L² / 12 and
// the end moment −q L² / 12 (about x′).
GridVector GridFixedEndForces(double q, double length);
// Turns a local end-force vector into plan axes (Tᵀ·v) and back (T·v).
GridVector GridToPlan(const GridVector& local, double sinT, double cosT);
GridVector GridToLocal(const GridVector& plan, double sinT, double cosT);
// The member's local end forces: its stiffness times the plan displacements, less its fixed-end forces, turned
// into local axes. Index 2 is the start shear, 3 the start moment, 8 the end shear, 9 the end moment.
GridVector GridEndForces(const GridMember& member, const GridVector& displacements, const GridVector& fixedEnd);
// Takes a member's local fixed-end forces, turned into plan axes, off its end forces in plan axes.
void SubtractFixedEndForces(GridVector& forces, const GridVector& fixedEnd, double sinT, double cosT);
// Solves a grid's banded symmetric system in place for its load cases: a freedom that nothing stiffens (the twist
// of a rib without torsion) stays 0 instead of stopping the solution. 0 on success, else the equation of a loaded
// mechanism.
int32_t SolveGridSystem(CMatrix& stiffness, CMatrix& loads, int32_t equations, int32_t band, int32_t cases,
                        bool showProgress);
