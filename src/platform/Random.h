#pragma once
// The one source of chance. The program draws from an unseeded generator;
// tests script the exact values they need.
#include <cstddef>
#include <random>

namespace kuzo {

class Random {
public:
    virtual ~Random() = default;
    virtual double unit() = 0;                         // uniform in [0, 1)
    virtual double between(double a, double b) = 0;    // uniform in [a, b], both ends included
    virtual bool coin() = 0;                           // true with probability 1/2
    virtual std::size_t index(std::size_t n) = 0;      // uniform in 0 .. n-1, n > 0
};

class SystemRandom final : public Random {
public:
    SystemRandom() : gen_(std::random_device{}()) {}
    explicit SystemRandom(std::uint64_t seed) : gen_(seed) {}
    double unit() override { return std::uniform_real_distribution<double>(0.0, 1.0)(gen_); }
    double between(double a, double b) override {
        // The closed interval: a draw of every 53-bit step from 0 to 1 inclusive.
        constexpr std::uint64_t STEPS = (std::uint64_t{1} << 53);
        auto k = std::uniform_int_distribution<std::uint64_t>(0, STEPS)(gen_);
        return a + (b - a) * (static_cast<double>(k) / static_cast<double>(STEPS));
    }
    bool coin() override { return std::uniform_int_distribution<int>(0, 1)(gen_) == 1; }
    std::size_t index(std::size_t n) override { return std::uniform_int_distribution<std::size_t>(0, n - 1)(gen_); }

private:
    std::mt19937_64 gen_;
};

}  // namespace kuzo
