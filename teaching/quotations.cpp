/*
 * Keeps a fixed list of quotations, draws one at random and prepares it for a label. PickQuotation
 * returns a copy of the stored text; QuotationAsShown then ties the author's dash to the word
 * before it, and QuotationFontSize chooses a size from the length. The length is counted in
 * characters rather than bytes, so the stored and the shown form of a quotation get the same size.
 */
#include "teaching/quotations.h"

// Each entry ends in a blank, a hyphen and the author, the pattern QuotationAsShown looks for.
// Where an entry spans two literals, the first must end in the blank, as the literals are joined
// directly.
const std::vector<std::string>& Quotations() {
    static const std::vector<std::string> quotations = {
        "A journey of a thousand miles begins with a single step. -Lao Tzu",
        "Well begun is half done. -Aristotle",
        "Knowing is not enough; we must apply. Willing is not enough; we must do. "
        "-Johann Wolfgang von Goethe",
        "Nothing in life is to be feared, it is only to be understood. -Marie Curie",
        "Fortune favours the bold. -Terence",
        "Knowledge comes, but wisdom lingers. -Alfred Tennyson",
        "Go to the ant, thou sluggard; consider her ways, and be wise. -Proverbs 6:6",
        "Adopt the pace of nature: her secret is patience. -Ralph Waldo Emerson",
        "In all things of nature there is something of the marvelous. -Aristotle",
        "In the fields of observation chance favours only the prepared mind. -Louis Pasteur",
        "The man who moves a mountain begins by carrying away small stones. -Confucius",
        "If I have seen further it is by standing on the shoulders of giants. -Isaac Newton",
        "The art of being wise is the art of knowing what to overlook. -William James",
        "Great things are done by a series of small things brought together. -Vincent van Gogh",
        "Learning without thought is labour lost; thought without learning is perilous. "
        "-Confucius",
        "Our greatest glory is not in never falling, but in rising every time we fall. "
        "-Confucius",
        "Errors using inadequate data are much less than those using no data at all. "
        "-Charles Babbage",
        "Nothing is too wonderful to be true, if it be consistent with the laws of nature. "
        "-Michael Faraday",
        "I am always doing that which I cannot do, in order that I may learn how to do it. "
        "-Vincent van Gogh",
        "The trumpet of a prophecy! O wind, if winter comes, can spring be far behind? "
        "-Percy Bysshe Shelley",
        "Truth is ever to be found in simplicity, and not in the multiplicity and confusion "
        "of things. -Isaac Newton",
        "Life is short, the art long, opportunity fleeting, experiment treacherous, judgment "
        "difficult. -Hippocrates",
        "All things are poison, and nothing is without poison; the dose alone makes a thing "
        "not a poison. -Paracelsus",
        "When you can measure what you are speaking about, and express it in numbers, you "
        "know something about it. -Lord Kelvin",
        "It is not because things are difficult that we do not dare; it is because we do "
        "not dare that they are difficult. -Seneca",
        "How doth the little busy bee improve each shining hour, and gather honey all the "
        "day from every opening flower! -Isaac Watts",
        "Patience and perseverance have a magical effect before which difficulties disappear "
        "and obstacles vanish. -John Quincy Adams",
        "Science knows no country, because knowledge belongs to humanity, and is the torch "
        "which illuminates the world. -Louis Pasteur",
        "To see a world in a grain of sand and a heaven in a wild flower, hold infinity in "
        "the palm of your hand and eternity in an hour. -William Blake",
        "If you would be a real seeker after truth, it is necessary that at least once in "
        "your life you doubt, as far as possible, all things. -Rene Descartes",
        "It is a capital mistake to theorize before one has data. Insensibly one begins to "
        "twist facts to suit theories, instead of theories to suit facts. -A. Conan Doyle",
        "I seem to have been only like a boy playing on the seashore, finding a prettier "
        "shell, whilst the great ocean of truth lay all undiscovered before me. -Isaac Newton",
    };
    return quotations;
}

std::string PickQuotation(RandomNumbers& random) {
    const std::vector<std::string>& quotations = Quotations();
    // The cast drops the fraction, giving each entry an equal share of the range from 0 to 1: with
    // 32 entries a draw of 0.5 gives entry 16. The draw must not be negative, since the index is
    // unsigned.
    auto entry = static_cast<std::size_t>(random.Next() * static_cast<double>(quotations.size()));
    // A draw of exactly 1 would give an index one past the end; it is moved back to the last
    // entry.
    if (entry >= quotations.size()) entry = quotations.size() - 1;
    return quotations[entry];
}

// Replaces every blank followed by a hyphen, so that a line cannot break before or after the dash
// and leave the author's name apart from it. The other bytes are copied one by one, which leaves
// multi-byte characters intact.
std::string QuotationAsShown(const std::string& quotation) {
    // A no-break space and a non-breaking hyphen: the Liberation faces the
    // labels use have both, so no other face is loaded for them.
    static const std::string kHeldDash = "\u00A0\u2011";
    std::string shown;
    for (std::size_t i = 0; i < quotation.size(); ++i) {
        // At the last byte compare sees only the one character left, which cannot equal the
        // two-character pattern, so the end needs no check of its own.
        if (quotation.compare(i, 2, " -") == 0) {
            shown += kHeldDash;
            // Steps over the hyphen as well; the loop's own increment covers just the blank, and
            // the hyphen would otherwise appear a second time.
            ++i;
        } else {
            shown += quotation[i];
        }
    }
    return shown;
}

// Counts the bytes that begin a character in UTF-8 text. The held dash of QuotationAsShown takes
// five bytes but counts as 2, the same as the blank and hyphen it replaces.
std::size_t CharacterCount(const std::string& text) {
    std::size_t count = 0;
    for (const char c : text) {
        // Continuation bytes of a UTF-8 sequence do not start a character.
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
    }
    return count;
}

// The author's name counts towards the length. Exactly 85 characters still get size 16; 86 get 13.
double QuotationFontSize(const std::string& quotation) {
    return CharacterCount(quotation) > 85 ? 13 : 16;
}
