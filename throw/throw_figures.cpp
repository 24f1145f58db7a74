// SPDX-FileCopyrightText: 2026 The Tavendor developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "throw_figures.h"

#define MPFR_USE_INTMAX_T
#include <mpfr.h>

namespace {

constexpr mpfr_prec_t Precision = 128;
constexpr mpfr_rnd_t Nearest = MPFR_RNDN;

// An MPFR number that frees itself.
class Real
{
public:
    Real() { mpfr_init2(value, Precision); }
    ~Real() { mpfr_clear(value); }
    Real(const Real &) = delete;
    Real &operator=(const Real &) = delete;

    operator mpfr_ptr() { return value; }
    double Double() const { return mpfr_get_d(value, Nearest); }

private:
    mpfr_t value;
};

} // namespace

ThrowFigures TextbookFigures(std::int32_t degrees, std::int32_t speed)
{
    Real g; // 9.81 m/s²
    mpfr_set_ui(g, 981, Nearest);
    mpfr_div_ui(g, g, 100, Nearest);

    // The components of the launch velocity; at 90 degrees exactly upward.
    Real vx;
    Real vy;
    if (degrees == 90) {
        mpfr_set_ui(vx, 0, Nearest);
        mpfr_set_si(vy, speed, Nearest);
    } else {
        Real angle;
        mpfr_const_pi(angle, Nearest);
        mpfr_mul_si(angle, angle, degrees, Nearest);
        mpfr_div_ui(angle, angle, 180, Nearest);
        mpfr_sin_cos(vy, vx, angle, Nearest);
        mpfr_mul_si(vx, vx, speed, Nearest);
        mpfr_mul_si(vy, vy, speed, Nearest);
    }

    ThrowFigures figures {};
    Real a;
    Real b;

    // Apex: vy reaches 0 after vy / g, at vx vy / g, vy² / 2g above the launch point.
    mpfr_mul(a, vx, vy, Nearest);
    mpfr_div(a, a, g, Nearest);
    figures.apexDistance = a.Double();
    mpfr_sqr(a, vy, Nearest);
    mpfr_div(a, a, g, Nearest);
    mpfr_div_ui(a, a, 2, Nearest);
    mpfr_add_ui(a, a, LaunchHeight, Nearest);
    figures.apexHeight = a.Double();

    // Landing: the vertical speed there is w = sqrt(vy² + 2 g h), reached after (vy + w) / g.
    Real w;
    mpfr_mul_ui(w, g, 2 * LaunchHeight, Nearest);
    mpfr_sqr(a, vy, Nearest);
    mpfr_add(w, w, a, Nearest);
    mpfr_sqrt(w, w, Nearest);
    Real time;
    mpfr_add(time, vy, w, Nearest);
    mpfr_div(time, time, g, Nearest);
    figures.flightTime = time.Double();
    mpfr_mul(a, vx, time, Nearest);
    figures.landingDistance = a.Double();

    mpfr_hypot(a, vx, w, Nearest);
    figures.landingSpeed = a.Double();
    mpfr_atan2(a, w, vx, Nearest);
    mpfr_const_pi(b, Nearest);
    mpfr_div(a, a, b, Nearest);
    mpfr_mul_ui(a, a, 180, Nearest);
    figures.landingAngle = a.Double();
    return figures;
}
