// A kernel with drive D: mapped to a fresh temporary directory, and header files written there.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "define_list.h"
#include "kernel/kernel.h"

// One define entry as plain values, for comparing lists.
struct Define {
    std::string name;
    std::string valueText;
    WORD value;
    WORD resolved;
    bool operator==(const Define&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const Define& d) {
    return os << "{\"" << d.name << "\", \"" << d.valueText << "\", " << d.value << ", " << d.resolved << "}";
}

// A parameterised test's name holds a '/', which would make the folder a nested one that is never
// removed.
inline std::string FolderName(std::string name) {
    for (char& c : name)
        if (c == '/') c = '_';
    return name;
}

class HeaderFixture : public ::testing::Test {
  protected:
    HeaderFixture() {
        directory = std::filesystem::temp_directory_path() /
                    ("symbols-" + std::to_string(::getpid()) + "-" +
                     FolderName(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(directory);
        std::filesystem::create_directories(directory);
        win16::MapDrive('D', directory.c_str());
    }
    ~HeaderFixture() override {
        FreeDefineList();
        defineList = DefineEntry{};
        std::filesystem::remove_all(directory);
    }

    // Writes text as D:\<name> and returns the DOS path.
    std::string write(const std::string& text, const std::string& name = "TEST.H") {
        std::ofstream(directory / name, std::ios::binary) << text;
        return "D:\\" + name;
    }

    // The define list after the built-in entry.
    static std::vector<Define> chain() {
        std::vector<Define> list;
        for (SEGPTR link = defineList.next; link != 0;) {
            const DefineEntry* e = DefineEntryAt(link);
            list.push_back({e->name, e->valueText, e->value, e->resolved});
            link = e->next;
        }
        return list;
    }

    // Both resolving passes again, each name found by walking the list with EvaluateDefine.
    static void resolveByWalking() {
        for (DefineEntry* e = &defineList; e != nullptr; e = e->next ? DefineEntryAt(e->next) : nullptr) {
            e->value = ParseDecimalValue(e->valueText);
            e->resolved = e->value != 0;
        }
        for (DefineEntry* e = &defineList; e != nullptr; e = e->next ? DefineEntryAt(e->next) : nullptr)
            if (!e->resolved) EvaluateDefine(e);
    }

    // Reads text as a header file and returns the chain.
    std::vector<Define> read(const std::string& text) {
        FreeDefineList();
        ReadHeaderFile(write(text).c_str());
        return chain();
    }

    win16::kernel::Kernel kernel;
    std::filesystem::path directory;
};
