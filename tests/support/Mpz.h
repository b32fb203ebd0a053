#pragma once
// A GMP integer that frees itself, for the checks that hold the game's big numbers against GMP
// (link PkgConfig::GMP to use it).
#include <gmp.h>

#include <string>

namespace tw::test {

class Mpz {
public:
    Mpz() { mpz_init(m_V); }
    explicit Mpz(const std::string& text) { mpz_init_set_str(m_V, text.c_str(), 10); }
    Mpz(const Mpz&) = delete;
    Mpz& operator=(const Mpz&) = delete;
    ~Mpz() { mpz_clear(m_V); }
    mpz_ptr get() { return m_V; }
    mpz_srcptr get() const { return m_V; }
    std::string Text() const {
        std::string text(mpz_sizeinbase(m_V, 10) + 2, '\0');
        mpz_get_str(text.data(), 10, m_V);
        text.resize(std::char_traits<char>::length(text.c_str()));
        return text;
    }

private:
    mpz_t m_V;
};

}  // namespace tw::test
