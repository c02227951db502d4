#pragma once
// What a PDF holds, read with qpdf's JSON form and poppler's pdftotext.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/command_line.h"

namespace krv::test {

// Runs a Python program over the JSON form of the PDF that qpdf prints (with the password
// and further qpdf options when given); the program's output comes back. The program finds the JSON in d, the
// objects in objs, the catalogue in root and can look objects up with get(reference).
inline std::string inspect(const std::filesystem::path& pdf, const std::string& program,
                           const std::string& password = "", const std::string& options = "") {
    std::string prelude =
        "import json,sys\n"
        "d=json.load(sys.stdin)\n"
        "objs=d['qpdf'][1]\n"
        "get=lambda ref: objs['obj:'+ref]['value']\n"
        "root=get(objs['trailer']['value']['/Root'])\n";
    std::filesystem::path script = pdf.parent_path() / "inspect.py";
    {
        std::ofstream out(script);
        out << prelude << program << "\n";
    }
    std::string passwordOption = password.empty() ? "" : " --password=" + password;
    return runCommand("qpdf --json " + options + passwordOption + " " + quoted(pdf) + " | python3 " + quoted(script)).output;
}

// The text of each page, as pdftotext reads it, without trailing blank lines.
inline std::vector<std::string> pageTexts(const std::filesystem::path& pdf, const std::string& password = "") {
    std::string option = password.empty() ? "" : "-upw " + password + " ";
    std::string all = runCommand("pdftotext " + option + quoted(pdf) + " -").output;
    std::vector<std::string> pages;
    std::size_t start = 0;
    for (std::size_t end; (end = all.find('\f', start)) != std::string::npos; start = end + 1) {
        std::string page = all.substr(start, end - start);
        while (!page.empty() && (page.back() == '\n' || page.back() == ' ')) page.pop_back();
        pages.push_back(page);
    }
    return pages;
}

}  // namespace krv::test
