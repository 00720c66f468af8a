// dxf_facts.h: ezdxf's findings on a DXF file (tests/model/dxf_facts.py run by Debian's
// python3), parsed, for the tests that judge a DXF by a strict reader.
//
// Index
//   - dxfFacts
#pragma once
#include <gtest/gtest.h>

#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>

//----------------------------------------------------------------------------------
// dxfFacts
//----------------------------------------------------------------------------------
// What ezdxf finds in the file at path (a discarded value when it printed no JSON).
inline nlohmann::json dxfFacts(const std::string &path)
{
    std::string command = std::string(KALVEDO_PYTHON3) + " " + KALVEDO_DXF_FACTS + " '" + path + "' 2>&1";
    std::FILE *p = popen(command.c_str(), "r");
    std::string out;
    char buf[4096];
    for (size_t n; p != nullptr && (n = std::fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
    int status = p != nullptr ? pclose(p) : -1;
    EXPECT_EQ(status, 0) << out;
    return nlohmann::json::parse(out, nullptr, false);
}
