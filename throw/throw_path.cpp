// SPDX-FileCopyrightText: 2026 The Tavendor developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "throw_path.h"

#include <cmath>
#include <cstdint>
#include <cstring>

// For the intmax_t functions: long is only 32 bits on some platforms.
#define MPFR_USE_INTMAX_T
#include <mpfr.h>

namespace {

// The width of the x87 extended format's significand; MPFR rounds every operation to it.
constexpr mpfr_prec_t Precision = 64;
constexpr mpfr_rnd_t Nearest = MPFR_RNDN;

// Splits a finite double into an integer significand of at most 53 bits and a power of two.
// Both steps are exact, so they raise no flag in the floating-point environment, which the rest
// of the program shares; converting or truncating a double with a fraction would raise the
// inexact flag.
std::int64_t Significand(double value, int &exponent)
{
    const double fraction = std::frexp(value, &exponent);
    exponent -= 53;
    return static_cast<std::int64_t>(std::ldexp(fraction, 53));
}

// Sets x to a double exactly, as mpfr_set_d would, but without its inexact flag.
void SetExactly(mpfr_t x, double value)
{
    int exponent = 0;
    const auto significand = Significand(value, exponent);
    mpfr_set_sj_2exp(x, significand, exponent, Nearest);
}

// Truncates toward zero a double in [-2^63, 2^63), in integer arithmetic.
std::int64_t Truncate(double value)
{
    int exponent = 0;
    const auto significand = Significand(value, exponent);
    if (exponent >= 0)
        return significand * (std::int64_t { 1 } << exponent);
    if (exponent <= -53)
        return 0;
    const auto magnitude = (significand < 0 ? -significand : significand) >> -exponent;
    return significand < 0 ? -magnitude : magnitude;
}

// The two coefficients of the last throw asked for, to the working precision: a run asks for
// the same angle and speed at every point, and these are most of a height's cost. Kept per
// thread, and for the angle's exact bits, so that a result is the one computed afresh.
class ThrowTerms
{
public:
    ThrowTerms() { mpfr_inits2(Precision, tangent, quadratic, static_cast<mpfr_ptr>(nullptr)); }
    ~ThrowTerms() { mpfr_clears(tangent, quadratic, static_cast<mpfr_ptr>(nullptr)); }
    ThrowTerms(const ThrowTerms &) = delete;
    ThrowTerms &operator=(const ThrowTerms &) = delete;

    // Throws EZeroDivide when speed is 0.
    static const ThrowTerms &Of(double angle, std::int32_t speed)
    {
        thread_local ThrowTerms terms;
        std::uint64_t bits = 0;
        std::memcpy(&bits, &angle, sizeof bits); // std::bit_cast, which not every libc++ has
        if (!terms.known || bits != terms.angleBits || speed != terms.speed) {
            terms.Compute(angle, speed);
            terms.angleBits = bits;
            terms.speed = speed;
            terms.known = true;
        }
        if (terms.divisionByZero)
            throw EZeroDivide();
        return terms;
    }

    mpfr_t tangent; // tan a
    mpfr_t quadratic; // g / (2 (v cos a)^2)

private:
    void Compute(double angle, std::int32_t speed)
    {
        SetExactly(tangent, angle);
        mpfr_tan(tangent, tangent, Nearest);

        MPFR_DECL_INIT(s, Precision);
        SetExactly(s, angle);
        mpfr_cos(s, s, Nearest);
        mpfr_mul_si(s, s, speed, Nearest);
        mpfr_sqr(s, s, Nearest);
        divisionByZero = mpfr_zero_p(s);
        // g / 2 = 981 / 200, so one correctly rounded division gives the 64-bit number nearest
        // 4.905.
        mpfr_set_ui(quadratic, 981, Nearest);
        mpfr_div_ui(quadratic, quadratic, 200, Nearest);
        mpfr_div(quadratic, quadratic, s, Nearest);
    }

    std::uint64_t angleBits = 0;
    std::int32_t speed = 0;
    bool divisionByZero = false;
    bool known = false;
};

} // namespace

EZeroDivide::EZeroDivide()
    : std::runtime_error("Gleitkommadivision durch Null")
{ }

EInvalidOp::EInvalidOp()
    : std::runtime_error("Ungültige Gleitkommaoperation")
{ }

double LaunchAngle(std::int32_t degrees)
{
    MPFR_DECL_INIT(pi, Precision);
    mpfr_const_pi(pi, Nearest);

    MPFR_DECL_INIT(r, Precision);
    mpfr_set_si(r, degrees, Nearest);
    mpfr_div_ui(r, r, 180, Nearest);
    mpfr_mul(r, r, pi, Nearest);
    return mpfr_get_d(r, Nearest);
}

double ThrowHeight(double angle, std::int32_t speed, std::int32_t x)
{
    const ThrowTerms &terms = ThrowTerms::Of(angle, speed);
    MPFR_DECL_INIT(t, Precision);
    mpfr_mul_si(t, terms.tangent, x, Nearest);

    MPFR_DECL_INIT(q, Precision);
    mpfr_mul_si(q, terms.quadratic, long { x } * x, Nearest); // x * x <= 250000 fits a 32-bit long

    mpfr_sub(t, t, q, Nearest);
    return mpfr_get_d(t, Nearest);
}

std::int64_t WholeMetres(double height)
{
    // Truncation toward zero fits a signed 64-bit integer exactly for heights in [-2^63, 2^63).
    // The quiet comparisons fail for NaN without raising the invalid flag.
    if (!(std::isgreaterequal(height, -0x1p63) && std::isless(height, 0x1p63)))
        throw EInvalidOp();
    return Truncate(height);
}
