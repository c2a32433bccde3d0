/*
 * Decodes the stored phrases into a map by slot and turns their line break marks back into real
 * breaks.
 */
#include "letter/data/UserLetterFixedPhrase.h"

#include "core/ServerResponse.h"
#include "letter/data/LetterStores.h"

std::map<std::uint8_t, LetterFixedPhraseData> UserLetterFixedPhrase::getData(const VariantMap& map)
{
    std::map<std::uint8_t, LetterFixedPhraseData> phrases;
    for (const auto& [key, value] : map) {
        const std::optional<std::int64_t> slot = letterstore::keyValue(key);
        if (!slot || !value.isMap())
            continue;
        LetterFixedPhraseData phrase;
        phrase.name = ServerResponse::getString(value.getMap(), "name", std::string());
        phrase.text = ServerResponse::getString(value.getMap(), "fixed_phrase_text", std::string());
        // Each search resumes just after the break put in: in "a#nb" the mark at 1 is replaced and
        // the search goes on at 2, the "b".
        for (std::size_t at = phrase.text.find("#n"); at != std::string::npos; at = phrase.text.find("#n", at + 1))
            phrase.text.replace(at, 2, "\n");
        // The cast keeps the low 8 bits, so the keys "1" and "257" share slot 1.
        phrases[static_cast<std::uint8_t>(*slot)] = std::move(phrase);
    }
    return phrases;
}
