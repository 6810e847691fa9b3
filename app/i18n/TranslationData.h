#pragma once
// The program's translation data: Greek (native) and English, each with every string
// resource of the string table and every translated form text.

#include "platform/i18n/Localizer.h"

#include <span>

namespace zv::app {

inline constexpr int LcidGreek = 1032;
inline constexpr int LcidEnglish = 9;

// The English text of a string resource.
struct EnglishString {
    int id;
    const char* text; // UTF-8
};

// A text of a form (form name without the class's leading T; component empty for the
// form itself) in both languages.
struct FormTextRow {
    const char* form;
    const char* component;
    const char* property;
    const char* greek;
    const char* english;
};

std::span<const EnglishString> EnglishStrings();
std::span<const FormTextRow> FormTextRows();

// The language table and the two language blocks, in the order Greek, English.
zv::i18n::TranslationData ZepraTranslationData();

} // namespace zv::app
