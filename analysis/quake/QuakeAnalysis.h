// The earthquake analysis of the 1997 code's dynamic methods: lumped storey masses over the frame's condensed storey
// stiffness, the natural modes by shifted inverse iteration, and the equivalent static, modal and CQC-combined storey
// forces that the storeys and the project keep.
#pragma once

#include <cstdint>
#include <memory>

#include "foundation/DenseMatrix.h"

class CProgressHolder;
class CStoryQuakeData;
class CStory;

// The method flags of the analysis: the project's earthquake methods 1 and 2.
inline constexpr int32_t QUAKE_MODE_SUPERPOSITION = 0;
inline constexpr int32_t QUAKE_SEMI_DYNAMIC = 1;

// The CQC correlation of two modes of 5 % damping by their period ratio r = T_l / T_k: 1 for equal periods, falling
// fast as they part.
double CqcCorrelation(double r);

class CQuakeAnalysis {
 public:
  // The analysis of the open project by the method: the mode count from the parameters and the storey stiffness of
  // both directions condensed from the frame. A frame that cannot be condensed leaves no stiffness (the frame has
  // told why).
  explicit CQuakeAnalysis(int32_t method);
  // The same over the given storey stiffness instead of the frame's: n × n upper bands of the storey count n, row 1
  // the top storey and column 1 the diagonal, as the condensation delivers them.
  CQuakeAnalysis(int32_t method, std::unique_ptr<CMatrix> kx, std::unique_ptr<CMatrix> ky);
  ~CQuakeAnalysis();
  CQuakeAnalysis(const CQuakeAnalysis&) = delete;
  CQuakeAnalysis& operator=(const CQuakeAnalysis&) = delete;

  // Direction 0 X, 1 Y: the modes, then the storeys' holders of the direction and the project's modal results, all
  // sized to the modes found. False, every holder as it was, when there is no stiffness to analyse or a mode sought
  // cannot be found; the latter after its message and with the analysis-abort flag set. The modes sought are those
  // of the parameters, at most one a storey with mass; only the user's Escape ends the search with fewer.
  bool AnalyseDirection(int32_t direction);

  // The modes sought; after a direction, the modes it found.
  int32_t GetModeCount() const { return m_modeCount; }

 private:
  bool Allocate();
  void LumpMasses();
  // 0 when the modes sought were found (or the user stopped the search); else the number of the first mode missing.
  int32_t FindModes();
  // True when the iteration at the shift gave up; false with the eigenpair in m_eigenvalue and m_z.
  bool FindEigenpair();
  // Step 1 factorises K − σM in place (m_singular tells whether a pivot lost its positive stiffness), step 2
  // overwrites m_z with the solution for the right-hand side it holds.
  void BandSolve(int32_t step);
  // The component of m_z that gives the vector its sign and its top-normalised scale: the top storey's, or the
  // largest when the top's is negligible.
  double ReferenceComponent() const;
  void StoreTopNormalisedShape(int32_t mode);
  void NormaliseMode(int32_t mode);
  void ComputeForces();
  void ShowModeProgress(int32_t mode);
  void ShowCheckProgress(double difference);
  double EigenvalueBound() const;
  CStoryQuakeData& Holder(CStory& story) const;

  int32_t m_method;
  int32_t m_direction = 0;
  int32_t m_storeyCount = 0;     // n
  int32_t m_requestedModes = 1;  // m as the parameters give it
  int32_t m_modeCount = 1;       // m of the direction under way
  double m_epsilon = 0.01;  // the parameters' tolerance, as the user gave it
  int32_t m_basementNumber = -1;  // storeys numbered at most this are rigid basement storeys

  std::unique_ptr<CMatrix> m_kx, m_ky;
  const CMatrix* m_k = nullptr;
  std::unique_ptr<CVector> m_mass;           // the diagonal of M
  std::unique_ptr<CMatrix> m_a;              // K − σM in the upper band, then its factors
  std::unique_ptr<CMatrix> m_shapes;         // Φ, n × m
  std::unique_ptr<CMatrix> m_massShares;     // M_i Γ_k φ_ik
  std::unique_ptr<CMatrix> m_participating;  // Γ_k φ_ik
  std::unique_ptr<CVector> m_eigenvalues;    // m + 1 slots
  std::unique_ptr<CVector> m_massRoots;
  std::unique_ptr<CVector> m_participation;
  std::unique_ptr<CVector> m_periods;
  std::unique_ptr<CVector> m_x, m_z;

  double m_shift = 0;
  double m_step = 0;
  double m_eigenvalue = 0;
  bool m_singular = false;  // the last factorisation met a pivot of no positive stiffness
  int32_t m_checkCount = 0;
  std::unique_ptr<CProgressHolder> m_progress;
};
