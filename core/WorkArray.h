#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

// A work array of the run state: a count and elements 0 to count, the last one
// spare. Filling one erases it, sets the count to the number of rows read and
// stores them from element 0; reading or writing outside 0 to count is an
// error, as it is for the array it stands for.
template <typename T>
class WorkArray {
  public:
    // Erases the array and gives it elements 0 to count.
    void Reset(int32_t count = 0) {
        if (count < 0) {
            count = 0;
        }
        items_.assign(static_cast<size_t>(count) + 1, T{});
        count_ = count;
    }
    // Lowers the count to the elements actually filled, keeping one spare.
    void Truncate(int32_t filled) {
        if (filled < 0 || filled > count_) {
            throw std::out_of_range("work array: count " + std::to_string(filled) +
                                    " beyond its elements");
        }
        count_ = filled;
        items_.resize(static_cast<size_t>(count_) + 1);
    }
    int32_t Count() const { return count_; }
    bool Empty() const { return count_ == 0; }

    T& operator[](int32_t i) { return items_.at(Index(i)); }
    const T& operator[](int32_t i) const { return items_.at(Index(i)); }

    // The elements in use, 0 to count - 1.
    T* begin() { return items_.data(); }
    T* end() { return items_.data() + count_; }
    const T* begin() const { return items_.data(); }
    const T* end() const { return items_.data() + count_; }

  private:
    size_t Index(int32_t i) const {
        if (i < 0 || i > count_) {
            throw std::out_of_range("work array: subscript " + std::to_string(i) +
                                    " out of range 0 to " + std::to_string(count_));
        }
        return static_cast<size_t>(i);
    }

    std::vector<T> items_ = std::vector<T>(1);
    int32_t count_ = 0;
};
