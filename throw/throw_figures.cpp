// SPDX-FileCopyrightText: 2026 The Tavendor developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "throw_figures.h"

#include <mpfr.h>

namespace {

constexpr mpfr_prec_t Precision = 128;
constexpr mpfr_rnd_t Nearest = MPFR_RNDN;

double Double(mpfr_srcptr value)
{
    return mpfr_get_d(value, Nearest);
}

} // namespace

ThrowFigures TextbookFigures(std::int32_t degrees, std::int32_t speed)
{
    MPFR_DECL_INIT(g, Precision); // 9.81 m/s²
    mpfr_set_ui(g, 981, Nearest);
    mpfr_div_ui(g, g, 100, Nearest);

    // The components of the launch velocity; at 90 degrees exactly upward.
    MPFR_DECL_INIT(vx, Precision);
    MPFR_DECL_INIT(vy, Precision);
    if (degrees == 90) {
        mpfr_set_ui(vx, 0, Nearest);
        mpfr_set_si(vy, speed, Nearest);
    } else {
        MPFR_DECL_INIT(angle, Precision);
        mpfr_const_pi(angle, Nearest);
        mpfr_mul_si(angle, angle, degrees, Nearest);
        mpfr_div_ui(angle, angle, 180, Nearest);
        mpfr_sin_cos(vy, vx, angle, Nearest);
        mpfr_mul_si(vx, vx, speed, Nearest);
        mpfr_mul_si(vy, vy, speed, Nearest);
    }

    ThrowFigures figures {};
    MPFR_DECL_INIT(a, Precision);
    MPFR_DECL_INIT(b, Precision);

    // Apex: vy reaches 0 after vy / g, at vx vy / g, vy² / 2g above the launch point.
    mpfr_mul(a, vx, vy, Nearest);
    mpfr_div(a, a, g, Nearest);
    figures.apexDistance = Double(a);
    mpfr_sqr(a, vy, Nearest);
    mpfr_div(a, a, g, Nearest);
    mpfr_div_ui(a, a, 2, Nearest);
    mpfr_add_ui(a, a, LaunchHeight, Nearest);
    figures.apexHeight = Double(a);

    // Landing: the vertical speed there is w = sqrt(vy² + 2 g h), reached after (vy + w) / g.
    MPFR_DECL_INIT(w, Precision);
    mpfr_mul_ui(w, g, 2 * LaunchHeight, Nearest);
    mpfr_sqr(a, vy, Nearest);
    mpfr_add(w, w, a, Nearest);
    mpfr_sqrt(w, w, Nearest);
    MPFR_DECL_INIT(time, Precision);
    mpfr_add(time, vy, w, Nearest);
    mpfr_div(time, time, g, Nearest);
    figures.flightTime = Double(time);
    mpfr_mul(a, vx, time, Nearest);
    figures.landingDistance = Double(a);

    mpfr_hypot(a, vx, w, Nearest);
    figures.landingSpeed = Double(a);
    mpfr_atan2(a, w, vx, Nearest);
    mpfr_const_pi(b, Nearest);
    mpfr_div(a, a, b, Nearest);
    mpfr_mul_ui(a, a, 180, Nearest);
    figures.landingAngle = Double(a);
    return figures;
}
