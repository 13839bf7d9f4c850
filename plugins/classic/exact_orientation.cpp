#include "exact_orientation.h"

#include <array>
#include <cmath>
#include <utility>

namespace hlr::edgewalk {
namespace {

// a + b = sum + error exactly.
double twoSum(double a, double b, double& error) {
    const double sum = a + b;
    const double virtualB = sum - a;
    error = (a - (sum - virtualB)) + (b - virtualB);
    return sum;
}

// a * b = product + error exactly.
double twoProduct(double a, double b, double& error) {
    const double product = a * b;
    error = std::fma(a, b, -product);
    return product;
}

// A sum of doubles kept exactly as non-overlapping components of growing magnitude; its sign
// is that of its largest component.
class Expansion {
public:
    void add(double x) {
        int kept = 0;
        for (int i = 0; i < size_; ++i) {
            double error;
            x = twoSum(x, parts_[i], error);
            if (error != 0.0) parts_[kept++] = error;
        }
        if (x != 0.0) parts_[kept++] = x;
        size_ = kept;
    }
    int sign() const {
        if (size_ == 0) return 0;
        return parts_[size_ - 1] > 0 ? 1 : -1;
    }

private:
    std::array<double, 40> parts_{};
    int size_ = 0;
};

int signOf(double v) {
    return (v > 0) - (v < 0);
}

int exactSlow(const Vec2& a, const Vec2& b, const Vec2& c) {
    // Each difference is exactly hi + lo, so the determinant is a sum of 16 exact products.
    double lo[4];
    const double hi[4] = {twoSum(a.x, -c.x, lo[0]), twoSum(b.y, -c.y, lo[1]),
                          twoSum(a.y, -c.y, lo[2]), twoSum(b.x, -c.x, lo[3])};
    Expansion sum;
    auto addProduct = [&sum](double u, double v, double sign) {
        double error;
        const double p = twoProduct(u, v, error);
        sum.add(sign * p);
        sum.add(sign * error);
    };
    for (const double u : {hi[0], lo[0]})
        for (const double v : {hi[1], lo[1]})
            addProduct(u, v, 1.0);
    for (const double u : {hi[2], lo[2]})
        for (const double v : {hi[3], lo[3]})
            addProduct(u, v, -1.0);
    return sum.sign();
}

// The sign of the rounded determinant where it is surely the exact one, 0 where it may not be.
int filteredOrientation(const Vec2& a, const Vec2& b, const Vec2& c) {
    const double left = (a.x - c.x) * (b.y - c.y);
    const double right = (a.y - c.y) * (b.x - c.x);
    const double det = left - right;
    // Beyond this bound the rounded determinant has the exact sign.
    const double bound = 3.3306690738754716e-16 * (std::fabs(left) + std::fabs(right));
    if (det > bound || -det > bound) return signOf(det);
    return 0;
}

} // namespace

int exactOrientation(const Vec2& a, const Vec2& b, const Vec2& c) {
    const int s = filteredOrientation(a, b, c);
    return s != 0 ? s : exactSlow(a, b, c);
}

int perturbedOrientation(const Vertex2& a, const Vertex2& b, const Vertex2& c) {
    if (a.index == b.index || b.index == c.index || a.index == c.index) return 0;
    // A sign the rounded determinant is sure of is the exact one, in any order of the
    // vertices: the perturbation only decides what is exactly 0.
    if (const int s = filteredOrientation(a.p, b.p, c.p); s != 0) return s;
    std::array<const Vertex2*, 3> v = {&a, &b, &c};
    bool odd = false;
    for (int i = 0; i < 2; ++i)
        for (int j = 0; j < 2 - i; ++j)
            if (v[j]->index > v[j + 1]->index) {
                std::swap(v[j], v[j + 1]);
                odd = !odd;
            }
    int s = exactOrientation(v[0]->p, v[1]->p, v[2]->p);
    if (s == 0) {
        // The first non-vanishing term of the perturbed determinant, lowest index moved most.
        const Vec2 &i = v[0]->p, &j = v[1]->p, &k = v[2]->p;
        s = signOf(j.y - k.y);
        if (s == 0) s = signOf(k.x - j.x);
        if (s == 0) s = signOf(k.y - i.y);
        if (s == 0) s = -1;
    }
    return odd ? -s : s;
}

} // namespace hlr::edgewalk
