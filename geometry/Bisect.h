// A root by halving the interval: slow but sure, for the stationary points
// of the model and of the real sky alike.
#pragma once

// A root of f between a and b, where f(a) and f(b) differ in sign, to within
// tolerance (in a's and b's unit).
template <class F>
double Bisect(F f, double a, double b, double tolerance) {
    double fa = f(a);
    while (b - a > tolerance) {
        const double m = 0.5 * (a + b);
        const double fm = f(m);
        if ((fm < 0) == (fa < 0)) {
            a = m;
            fa = fm;
        } else {
            b = m;
        }
    }
    return 0.5 * (a + b);
}
