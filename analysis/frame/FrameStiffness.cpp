// The frame's numerical core: member stiffness with shear deformation, partial fixity and rigid arms, the band
// assembly, the storeys' lateral load cases, the band solution and the members' end forces.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "analysis/AnalysisAbort.h"
#include "analysis/BorderedBand.h"
#include "analysis/UpperBandSolver.h"
#include "analysis/frame/FrameModel.h"
#include "design/Materials.h"
#include "foundation/DenseMatrix.h"
#include "model/DesignSettings.h"
#include "model/Project.h"
#include "model/Story.h"
#include "platform/win32.h"
#include "structure/Beam.h"

namespace {

// The concrete modulus of the frame (t/m2) from the strength in kg/cm2.
double Modulus(double fck) { return (std::sqrt(fck) * 10270 + 140000) * 10; }

// With no design settings loaded the correction stays on; only loaded settings with the flag
// cleared switch it off.
bool ShearDeformations() { return !g_designSettings || g_designSettings->m_project.m_shearDeformations; }

// B := Tᵀ·B·T for 6 × 6 blocks.
void Transform(const double t[6][6], double b[6][6]) {
  // The product goes through bt because b is both input and output: writing B·T straight into b
  // would spoil entries that later sums still read.
  double bt[6][6] = {};
  for (int32_t i = 0; i < 6; ++i)
    for (int32_t j = 0; j < 6; ++j)
      for (int32_t k = 0; k < 6; ++k) bt[i][j] += b[i][k] * t[k][j];
  for (int32_t i = 0; i < 6; ++i)
    for (int32_t j = 0; j < 6; ++j) {
      double sum = 0;
      for (int32_t k = 0; k < 6; ++k) sum += t[k][i] * bt[k][j];
      b[i][j] = sum;
    }
}

// A band is written all over, a few cells at a time in rows far apart, and fresh from the system: taking its pages
// one fault at a time costs more than the assembly's arithmetic.
void MapAtOnce(CMatrix& matrix) {
  // The cell count is formed in 64 bits, since rows times columns of a large band can pass the
  // 32-bit range. An empty matrix maps nothing.
  const int64_t count = static_cast<int64_t>(matrix.GetRows()) * matrix.GetColumns();
  if (count > 0) orv::platform::MapBlockAtOnce(matrix.GetData(), static_cast<size_t>(count) * sizeof(double));
}

}  // namespace

// Rows are the member's own directions, columns the node freedoms ux, uy, uz, rx, ry, rz. Row 1 is
// the member's axis for both types (z for a vertical, the plan direction c, s for the rest) and
// row 4 the rotation about it, so MemberStiffness can fill one local pattern for both.
void CFrameModel::Transformation(const FrameMember& member, double t[6][6]) const {
  const double c = member.cosine, s = member.sine;
  for (int32_t i = 0; i < 6; ++i)
    for (int32_t j = 0; j < 6; ++j) t[i][j] = 0;
  if (member.type == FRAME_MEMBER_VERTICAL) {
    // The rz terms carry the floor's rotation to the section's centroid.
    const double X = member.startDx, Y = member.startDy;
    // A floor turning by rz moves the point (X, Y) by −rz·Y in x and rz·X in y; these columns are
    // that movement projected on the two section axes. With c = 1, s = 0, X = 0, Y = 2 the entry
    // is −2, so rz = 0.001 shifts the centroid by −0.002 along x.
    t[0][0] = c, t[0][1] = s, t[0][5] = X * s - Y * c;
    t[1][2] = 1;
    t[2][0] = s, t[2][1] = -c, t[2][5] = -X * c - Y * s;
    t[3][3] = c, t[3][4] = s;
    t[4][5] = 1;
    t[5][3] = s, t[5][4] = -c;
  } else {
    t[0][0] = s, t[0][1] = -c;
    t[1][0] = c, t[1][1] = s;
    t[2][2] = 1;
    t[3][3] = s, t[3][4] = -c;
    t[4][3] = c, t[4][4] = s;
    t[5][5] = 1;
  }
}

// Builds the 12 × 12 stiffness in node freedoms, start node in rows 1–6 and end node in 7–12. A
// beam's rigid arms are not in it yet: ApplyRigidEnds must follow before assembly or recovery of
// forces. Returns null when memory runs out.
std::unique_ptr<CMatrix> CFrameModel::MemberStiffness(const FrameMember& member) const {
  auto k = std::make_unique<CMatrix>(12, 12);
  if (k->IsOutOfMemory()) return nullptr;
  k->Fill(0);
  const bool vertical = member.type == FRAME_MEMBER_VERTICAL;
  const double A = member.area, L = member.length, J = member.torsion, I1 = member.i1, I2 = member.i2;
  // Each factor is 1/(1 + φ), φ being the ratio of shear to bending flexibility: 1 means no shear
  // deformation, and a short, deep member falls well below 1.
  double fa = 1, fb = 1;
  if (ShearDeformations()) {
    fa = 1 / (1 + 34.56 * I1 / (A * L * L));
    fb = 1 / (1 + 34.56 * I2 / (A * L * L));
  }
  // A beam's vertical bending (I1) has no shear correction through I2 = 0.
  if (!vertical) std::swap(fa, fb);
  // r1 and r2 are the fixities of the start and end: 1 is fully fixed, 0 a hinge. Only a beam
  // object on a non-vertical member supplies its own; the others keep 1.
  double r1 = 1, r2 = 1;
  const auto* beam = dynamic_cast<const CBeam*>(member.object);
  if (!vertical && beam) {
    r1 = beam->m_gamaI;
    r2 = beam->m_gamaJ;
  }
  // These factors condense the released end rotations out of the stiffness. Both ends fixed give D
  // = 3 and a1 = a2 = a12 = 1. A hinge at the start (r1 = 0, r2 = 1) gives D = 4, a1 = a12 = 0 and
  // a2 = 0.75, so kjj becomes the familiar 3EI/L.
  const double D = 4 - r1 * r2, a1 = 3 * r1 / D, a2 = 3 * r2 / D, a12 = 3 * r1 * r2 / D;
  // The panel chain is tested first, so its members take the panel strength whether or not they
  // are vertical.
  const double fck = member.code == FRAME_CODE_PANEL_CHAIN ? GetPanelFck() : vertical ? GetColumnFck() : GetBeamFck();
  const double E = Modulus(fck), G = E / 2.4;
  const double axial = E * A / L, torsion = G * J / L;
  struct Plane {
    double kii, kjj, kij, si, sj, s;
  };
  const auto plane = [&](double I, double f) {
    // With f = 1/(1 + φ), 4t equals (4 + φ)/(1 + φ) and 2u equals (2 − φ)/(1 + φ), the usual
    // shear-flexible coefficients. For f = 1 both t and u are 1; for f = 0.5 they are 0.625 and
    // 0.25, so 4 and 2 become 2.5 and 0.5.
    const double t = 0.75 * f + 0.25, u = 1.5 * f - 0.5;
    Plane p{};
    p.kii = 4 * E * I / L * t * a1;
    p.kjj = 4 * E * I / L * t * a2;
    p.kij = 2 * E * I / L * u * a12;
    // The shears follow from the end moments by equilibrium, so a rigid movement of the member
    // produces no force whatever the fixities. For fixed ends without shear, 4 + 2 gives 6EI/L²
    // and then 12EI/L³.
    p.si = (p.kii + p.kij) / L;
    p.sj = (p.kij + p.kjj) / L;
    p.s = (p.si + p.sj) / L;
    return p;
  };
  const Plane pa = plane(I1, fa), pb = plane(I2, fb);
  // The first letter of a block names the end whose forces it gives, the second the end that
  // moves: ji holds forces at the end node from movements of the start node. ij must remain the
  // transpose of ji, because AssembleMember stores only the upper triangle. The two bending planes
  // carry opposite signs in their shear–moment terms because their rotation axes are oppositely
  // handed.
  double ii[6][6] = {}, ji[6][6] = {}, jj[6][6] = {}, ij[6][6] = {};
  // Indices from 0: force 1 is [0], moment 1 is [3].
  ii[0][0] = pb.s, ii[1][1] = axial, ii[2][2] = pa.s, ii[3][3] = pa.kii, ii[4][4] = torsion, ii[5][5] = pb.kii;
  ii[0][5] = ii[5][0] = -pb.si, ii[2][3] = ii[3][2] = pa.si;
  ji[0][0] = -pb.s, ji[1][1] = -axial, ji[2][2] = -pa.s, ji[3][3] = pa.kij, ji[4][4] = -torsion, ji[5][5] = pb.kij;
  ji[0][5] = pb.si, ji[5][0] = -pb.sj, ji[2][3] = -pa.si, ji[3][2] = pa.sj;
  jj[0][0] = pb.s, jj[1][1] = axial, jj[2][2] = pa.s, jj[3][3] = pa.kjj, jj[4][4] = torsion, jj[5][5] = pb.kjj;
  jj[0][5] = jj[5][0] = pb.sj, jj[2][3] = jj[3][2] = -pa.sj;
  ij[0][0] = -pb.s, ij[1][1] = -axial, ij[2][2] = -pa.s, ij[3][3] = pa.kij, ij[4][4] = -torsion, ij[5][5] = pb.kij;
  ij[0][5] = -pb.sj, ij[5][0] = pb.si, ij[2][3] = pa.sj, ij[3][2] = -pa.si;
  double t[6][6];
  Transformation(member, t);
  // One T serves both ends, so a vertical uses the start's offsets for its end node too.
  for (auto* block : {ii, ji, jj, ij}) Transform(t, block);
  for (int32_t r = 0; r < 6; ++r)
    for (int32_t c = 0; c < 6; ++c) {
      *k->At(r + 1, c + 1) = ii[r][c];
      *k->At(r + 7, c + 1) = ji[r][c];
      *k->At(r + 7, c + 7) = jj[r][c];
      *k->At(r + 1, c + 7) = ij[r][c];
    }
  return k;
}

// Replaces k by RᵀkR, so that the stiffness acts on the nodes and not on the beam's own ends.
// Verticals are left alone: their offsets are already in the rz terms of Transformation.
void CFrameModel::ApplyRigidEnds(CMatrix& k, const FrameMember& member) const {
  if (member.type != FRAME_MEMBER_HORIZONTAL) return;
  // R is the identity but for the vertical displacements of the ends: uz + rx·dy − ry·dx of the node.
  double R[13][13] = {};
  for (int32_t i = 1; i <= 12; ++i) R[i][i] = 1;
  // With startDx = 0.3 and no dy, a node rotation ry of 0.01 lowers the beam's end by 0.003.
  R[3][5] = -member.startDx, R[3][4] = member.startDy;
  R[9][11] = -member.endDx, R[9][10] = member.endDy;
  // k·R is completed in kr before k is overwritten, as each of its entries needs a whole row of
  // the old k.
  double kr[13][13] = {};
  for (int32_t i = 1; i <= 12; ++i)
    for (int32_t j = 1; j <= 12; ++j)
      for (int32_t m = 1; m <= 12; ++m) kr[i][j] += *k.At(i, m) * R[m][j];
  for (int32_t i = 1; i <= 12; ++i)
    for (int32_t j = 1; j <= 12; ++j) {
      double sum = 0;
      for (int32_t m = 1; m <= 12; ++m) sum += R[m][i] * kr[m][j];
      *k.At(i, j) = sum;
    }
}

bool CFrameModel::CreateMatrices(bool withLoads) {
  const int32_t n = std::max(m_equationCount, 1), w = std::max(m_halfBandWidth, 1);
  // AssembleMember and Solve choose their path by whether m_solverBand exists, so one left from an
  // earlier call must go before the storage is chosen again.
  m_solverBand.reset();
  m_solverPlaces.clear();
  if (m_numberingMode == 0 && GetFrameEquationOrder() == FrameEquationOrder::Narrow && m_equationCount > 0) {
    int32_t leading = 0, width = 1;
    // m_solverPlaces gives the solver's place for each equation number, both counted from 1. The
    // first `leading` places form the band and the remaining equations the border.
    m_solverPlaces = SolverOrder(leading, width);
    m_solverBand = std::make_unique<CBorderedBand>(leading, width, m_equationCount - leading);
    if (m_solverBand->IsOutOfMemory()) {
      m_solverBand.reset();
      return false;
    }
    MapAtOnce(m_solverBand->Band());
    MapAtOnce(m_solverBand->Border());
  } else {
    // A new matrix holds zeros already: a fill would only touch every page of a band that may be large.
    m_band = std::make_unique<CMatrix>(n, w);
    if (m_band->IsOutOfMemory()) return false;
    MapAtOnce(*m_band);
  }
  if (!withLoads) return true;
  // One row for each equation and one column for each load case; Solve later overwrites these
  // loads with the displacements.
  m_loads = std::make_unique<CMatrix>(n, m_loadCaseCount);
  return !m_loads->IsOutOfMemory();
}

double CFrameModel::GetBandBytes() const {
  // The leading 8.0 makes the whole product a double, so large dimensions do not overflow: 20000
  // rows by 500 columns give 80 million bytes.
  const auto bytes = [](const CMatrix& m) { return 8.0 * m.GetRows() * m.GetColumns(); };
  if (m_solverBand) return bytes(m_solverBand->Band()) + bytes(m_solverBand->Border()) + bytes(m_solverBand->Corner());
  return m_band ? bytes(*m_band) : 0.0;
}

bool CFrameModel::CreateStoreyBand(int32_t storeyCount) {
  // The last three equations for each storey go to the border, which relies on the numbering
  // placing the floors' freedoms at the end. With 1000 equations and 10 storeys, 30 are border and
  // 970 band.
  const int32_t n = m_equationCount, floors = std::min(3 * storeyCount, n), last = n - floors;
  // The widest reach of a member between two node freedoms.
  int32_t width = 1;
  // Only pairs with both equations inside the band part count; a floor freedom couples distant
  // nodes and would widen the band to nearly its full size. The width includes the diagonal, so
  // equations 12 and 20 need 9.
  for (const auto& member : m_members) {
    if (!member->IsConnected()) continue;
    int32_t numbers[12];
    GetMemberEquations(*member, numbers);
    for (int32_t a = 0; a < 12; ++a)
      for (int32_t b = 0; b < 12; ++b)
        if (numbers[a] && numbers[b] && numbers[a] <= last && numbers[b] <= last)
          width = std::max(width, std::abs(numbers[a] - numbers[b]) + 1);
  }
  m_storeyBand = std::make_unique<CBorderedBand>(last, width, floors);
  if (!m_storeyBand->IsOutOfMemory()) {
    MapAtOnce(m_storeyBand->Band());
    MapAtOnce(m_storeyBand->Border());
    return true;
  }
  // Dropping the failed matrix matters, since AssembleMember writes to m_storeyBand whenever it
  // exists.
  m_storeyBand.reset();
  return false;
}

// The order matches the rows of MemberStiffness, and 0 means that the freedom has no equation.
// Horizontal members lose ux, uy and rz at both ends, so they add no stiffness to the floor's
// movement in its plane and those displacements read as zero in MemberEndForces.
void CFrameModel::GetMemberEquations(const FrameMember& member, int32_t numbers[12]) const {
  const FrameNodeDofs& start = GetDofs(member.startNode);
  const FrameNodeDofs& end = GetDofs(member.endNode);
  for (int32_t i = 0; i < 6; ++i) {
    numbers[i] = start.dof[i];
    numbers[6 + i] = end.dof[i];
  }
  if (member.type == FRAME_MEMBER_HORIZONTAL)
    for (int32_t i : {DOF_UX, DOF_UY, DOF_RZ}) numbers[i] = numbers[6 + i] = 0;
}

void CFrameModel::AssembleMember(const CMatrix& k, const FrameMember& member) {
  int32_t numbers[12];
  GetMemberEquations(member, numbers);
  if (m_solverBand) {
    // The places are substituted before the triangle test, because the solver's order can reverse
    // a pair: equations 5 and 9 at places 40 and 12 belong in cell (12, 40).
    for (int32_t& number : numbers)
      if (number) number = m_solverPlaces[static_cast<size_t>(number)];
    for (int32_t a = 0; a < 12; ++a)
      for (int32_t b = 0; b < 12; ++b) {
        const int32_t d = numbers[a], e = numbers[b];
        if (d && e && e >= d) *m_solverBand->At(d, e) += *k.At(a + 1, b + 1);
      }
    return;
  }
  for (int32_t a = 0; a < 12; ++a)
    for (int32_t b = 0; b < 12; ++b) {
      const int32_t d = numbers[a], e = numbers[b];
      // Only the upper triangle is kept; the mirrored term is met when a and b change roles. The
      // plain band stores the diagonal in column 1, so cell (7, 10) lies in row 7, column 4, while
      // the storey band is addressed by the equations themselves.
      if (!d || !e || e < d) continue;
      *(m_storeyBand ? m_storeyBand->At(d, e) : m_band->At(d, e - d + 1)) += *k.At(a + 1, b + 1);
    }
}

// Nodes with horizontal freedoms of their own are passed over, as they do not speak for the floor.
// Null means that the storey has no node with all three floor freedoms.
const FrameNodeDofs* CFrameModel::FloorDofsOf(int32_t storey) const {
  for (const FrameNode& node : m_nodeArray) {
    if (node.storey != storey || node.ownHorizontal) continue;
    const FrameNodeDofs& dofs = GetDofs(node.id);
    if (dofs.dof[DOF_UX] && dofs.dof[DOF_UY] && dofs.dof[DOF_RZ]) return &dofs;
  }
  return nullptr;
}

// Adds to the load matrix, so it must run before Solve turns that matrix into displacements. Cases
// run up to 18 and the matrix needs that many columns; 5 and 6, the vertical loads, are not
// written here.
void CFrameModel::AddStoreyLoads() {
  const CProject* project = GetOpenProject();
  if (!project || !m_loads) return;
  const int32_t count = project->GetStoryCount();
  for (int32_t i = 0; i < count; ++i) {
    const CStory* story = project->GetStory(i);
    // Stories are listed from the top while nodes count storeys from the bottom: of five, index 0
    // is storey 5 and index 4 is storey 1.
    const FrameNodeDofs* floor = FloorDofsOf(count - i);
    if (!floor) continue;
    const int32_t ux = floor->dof[DOF_UX], uy = floor->dof[DOF_UY], rz = floor->dof[DOF_RZ];
    const auto& v = story->m_values;
    const double xg = v[STORY_CENTRE_X], yg = v[STORY_CENTRE_Y];
    // The eccentricity is 5 % of the plan's extent across the force: a Y extent of 20 moves an X
    // force by 1 to either side of the centre.
    const double ex = 0.05 * std::fabs(v[STORY_MAX_Y] - v[STORY_MIN_Y]);
    const double ey = 0.05 * std::fabs(v[STORY_MAX_X] - v[STORY_MIN_X]);
    // The floor's freedoms refer to the plan's origin, so a force off the axis also brings a
    // moment. An X force of 10 at y = 6 gives −60 about z; a Y force at positive x turns the other
    // way, hence the plus in forceY.
    const auto forceX = [&](int32_t c, double F, double y) {
      *m_loads->At(ux, c) += F;
      *m_loads->At(rz, c) -= F * y;
    };
    const auto forceY = [&](int32_t c, double F, double x) {
      *m_loads->At(uy, c) += F;
      *m_loads->At(rz, c) += F * x;
    };
    forceX(1, story->LateralLoadX(), yg + ex);
    forceX(2, story->LateralLoadX(), yg - ex);
    forceY(3, story->LateralLoadY(), xg + ey);
    forceY(4, story->LateralLoadY(), xg - ey);
    forceX(7, v[STORY_WIND_LOAD_X], yg + ex);
    forceX(8, v[STORY_WIND_LOAD_X], yg - ex);
    forceY(9, v[STORY_WIND_LOAD_Y], xg + ey);
    forceY(10, v[STORY_WIND_LOAD_Y], xg - ey);
    // Each soil load is a pair, the force and then its line of action, taken without eccentricity.
    // The first two pairs act in X (cases 11 and 12), the last two in Y (13 and 14).
    for (int32_t k = 0; k < 4; ++k) {
      const double F = v[static_cast<size_t>(STORY_SOIL_LOAD_FIRST + STORY_SOIL_LOAD_STRIDE * k)];
      const double at = v[static_cast<size_t>(STORY_SOIL_LOAD_FIRST + STORY_SOIL_LOAD_STRIDE * k + 1)];
      if (k < 2)
        forceX(11 + k, F, at);
      else
        forceY(11 + k, F, at);
    }
    const double basement = story->RigidBasementForce();
    forceX(15, basement, yg + ex);
    forceX(16, basement, yg - ex);
    forceY(17, basement, xg + ey);
    forceY(18, basement, xg - ey);
  }
}

// The displacements replace the loads in m_loads. Both solvers return 0 on success or the position
// of the equation that failed.
bool CFrameModel::Solve() {
  if ((!m_band && !m_solverBand) || !m_loads) return false;
  UpperBandOptions options;
  options.showProgress = true;
  int32_t failed = 0;
  if (m_solverBand) {
    // The loads go into the solver's order and the displacements come back into the numbering's.
    const int32_t n = m_equationCount, cases = m_loadCaseCount;
    CMatrix ordered(n, cases);
    if (ordered.IsOutOfMemory()) return false;
    for (int32_t i = 1; i <= n; ++i)
      std::copy_n(m_loads->Row(i), cases, ordered.Row(m_solverPlaces[static_cast<size_t>(i)]));
    failed = SolveBorderedBand(*m_solverBand, ordered, cases, options);
    // The factors serve nothing after the solution.
    m_solverBand.reset();
    for (int32_t i = 1; i <= n && failed == 0; ++i)
      std::copy_n(ordered.Row(m_solverPlaces[static_cast<size_t>(i)]), cases, m_loads->Row(i));
    // The solver reports a place in its own order; the index at which that place stands in
    // m_solverPlaces is the equation number that StoreyNameOfEquation expects.
    if (failed)
      failed = static_cast<int32_t>(std::find(m_solverPlaces.begin(), m_solverPlaces.end(), failed) -
                                    m_solverPlaces.begin());
  } else {
    failed = SolveUpperBand(*m_band, *m_loads, m_equationCount, m_halfBandWidth, m_loadCaseCount, options);
  }
  if (failed == 0) return true;
  // Without m_loads, MemberEndForces returns zeros and cannot read a half-finished solution as
  // displacements.
  m_loads.reset();
  AbortForFrameMechanism(StoreyNameOfEquation(failed));
  return false;
}

const char* CFrameModel::StoreyNameOfEquation(int32_t equation) const {
  // The node that carries the equation, or the first node of the floor whose freedoms it is.
  const CProject* project = GetOpenProject();
  for (const FrameNode& node : m_nodeArray) {
    const FrameNodeDofs& dofs = GetDofs(node.id);
    if (std::find(std::begin(dofs.dof), std::end(dofs.dof), equation) == std::end(dofs.dof)) continue;
    if (const CStory* story = project ? project->GetStoryFromBottom(node.storey) : nullptr) return story->m_name;
    // Only the first node carrying the equation is asked; if it has no storey, the name stays
    // empty.
    break;
  }
  return "";
}

void CFrameModel::MemberEndForces(const FrameMember& member, int32_t loadCase, double forces[12], double sx,
                                  double sy) const {
  std::unique_ptr<CMatrix> k = m_loads ? MemberStiffness(member) : nullptr;
  if (k) ApplyRigidEnds(*k, member);
  MemberEndForces(member, k.get(), loadCase, forces, sx, sy);
}

// k must already have passed through ApplyRigidEnds, as in the overload above. sx scales cases 1
// and 2, sy cases 3 and 4, and the others are unscaled.
void CFrameModel::MemberEndForces(const FrameMember& member, const CMatrix* k, int32_t loadCase, double forces[12],
                                  double sx, double sy) const {
  const double scale = loadCase <= 2 ? sx : loadCase <= 4 ? sy : 1;
  // The zeros are written before the early return, so a caller never sees stale values when there
  // is no stiffness or solution.
  std::fill(forces, forces + 12, 0.0);
  if (!k || !m_loads) return;
  int32_t numbers[12];
  GetMemberEquations(member, numbers);
  double u[12];
  for (int32_t i = 0; i < 12; ++i) u[i] = numbers[i] ? *m_loads->At(numbers[i], loadCase) : 0.0;
  double f[12] = {};
  for (int32_t i = 0; i < 12; ++i)
    for (int32_t j = 0; j < 12; ++j) f[i] += *k->At(i + 1, j + 1) * u[j];
  // For the vertical loads the nodal displacements account for only part of a beam's end forces;
  // the loads along its span enter through their fixed-end forces.
  if (member.type == FRAME_MEMBER_HORIZONTAL && (loadCase == 5 || loadCase == 6))
    SubtractBeamFixedEndLoads(loadCase, member, f);
  const bool vertical = member.type == FRAME_MEMBER_VERTICAL;
  double mz[2] = {0, 0};
  if (vertical) {
    // The moment about the vertical moves from the floor's origin to the section's centroid.
    const double X = member.startDx, Y = member.startDy;
    for (int32_t end = 0; end < 2; ++end) {
      const double* e = f + 6 * end;
      // With X = 3, Y = 0, a y force of 2 and a moment of 10 about the origin, the centroid's
      // moment is 10 − 3 · 2 = 4.
      mz[end] = e[5] - X * e[1] + Y * e[0];
    }
  } else {
    const double arms[2][2] = {{member.startDx, member.startDy}, {member.endDx, member.endDy}};
    for (int32_t end = 0; end < 2; ++end) {
      double* e = f + 6 * end;
      // Undoes the moment part of RᵀkR, taking the moments from the node to the beam's end. A
      // vertical force of 10 on an arm dx = 0.3 changes the moment about y by 3.
      e[3] -= e[2] * arms[end][1];
      e[4] += e[2] * arms[end][0];
    }
  }
  double t[6][6];
  Transformation(member, t);
  for (int32_t end = 0; end < 2; ++end) {
    const double* e = f + 6 * end;
    double* out = forces + 6 * end;
    for (int32_t r = 0; r < 3; ++r) {
      // The same 3 × 3 rotation serves forces and moments. The rz column in the force rows is left
      // out, since the offsets have been dealt with above.
      out[r] = t[r][0] * e[0] + t[r][1] * e[1] + t[r][2] * e[2];
      out[3 + r] = t[r][0] * e[3] + t[r][1] * e[4] + t[r][2] * e[5];
    }
    // The rotated value here is still the moment about the floor's origin, so the centroid's
    // moment replaces it.
    if (vertical) out[4] = mz[end];
  }
  if (vertical) {
    // The axial forces at the two ends of k·u are equal and opposite; turning the start's gives
    // both ends the same sign.
    forces[1] = -forces[1];
    forces[3] = -forces[3];
    forces[9] = -forces[9];
  }
  // The vertical loads were solved pointing up the z axis: the lateral cases join them by turning their sign.
  const double sign = loadCase == 5 || loadCase == 6 ? 1 : -1;
  for (int32_t i = 0; i < 12; ++i) forces[i] *= sign * scale;
}
