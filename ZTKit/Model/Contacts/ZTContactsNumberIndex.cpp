#include "Model/Contacts/ZTContactsNumberIndex.h"

#include "Database/ZTDAO.h"
#include "Model/Contacts/ZTContactsPhoneModel.h"

#include <QStringView>
#include <algorithm>
#include <utility>
#include <vector>

namespace {

// Read from the last character backwards: texts with a common ending sort
// next to each other, a text before every longer one ending with it.
bool endsBefore(QStringView a, QStringView b)
{
    return std::lexicographical_compare(a.crbegin(), a.crend(), b.crbegin(), b.crend(),
                                        [](QChar x, QChar y) { return x.unicode() < y.unicode(); });
}

// Four characters of a text, counted from its end from `back` on, last
// first, packed so that the integers order as the texts read backwards do: a
// character past the start counts 0, and is only ever followed by more of
// them, so the order holds with any character (NUL too). Equal keys leave
// the texts to decide.
quint64 endingKey(QStringView text, qsizetype back)
{
    quint64 key = 0;
    for (qsizetype i = back; i < back + 4; ++i)
        key = key << 16 | (i < text.size() ? text.at(text.size() - 1 - i).unicode() : 0u);
    return key;
}

struct NumberByEnding
{
    quint64 lastFour;  // endingKey from the end
    quint64 fourBefore; // endingKey of the four before those
    qsizetype order;    // its place in `phoneMap`
};

struct NumberIndexState
{
    bool built = false;
    const ZTDAO *dao = nullptr;
    quint64 revision = 0;
    // In `phoneMap` order, each number's text as it was at the build (a
    // change of a text moves the revision).
    QList<ZTContactsPhoneModelPtr> phones;
    QList<QString> numbers;
    // Sorted by the text read backwards; mostly integers compared, so that
    // 200,000 numbers sort in a few tens of milliseconds.
    std::vector<NumberByEnding> byEnding;

    void rebuild(const ZTDAO &source, quint64 atRevision)
    {
        const auto &map = source.phoneMap();
        phones.clear();
        numbers.clear();
        byEnding.clear();
        phones.reserve(map.size());
        numbers.reserve(map.size());
        byEnding.reserve(size_t(map.size()));
        for (const ZTContactsPhoneModelPtr &phone : map) {
            if (!phone)
                continue;
            const QString number = phone->number();
            byEnding.push_back({endingKey(number, 0), endingKey(number, 4), phones.size()});
            phones.append(phone);
            numbers.append(number);
        }
        std::sort(byEnding.begin(), byEnding.end(), [this](const NumberByEnding &a, const NumberByEnding &b) {
            if (a.lastFour != b.lastFour)
                return a.lastFour < b.lastFour;
            if (a.fourBefore != b.fourBefore)
                return a.fourBefore < b.fourBefore;
            return endsBefore(numbers.at(a.order), numbers.at(b.order));
        });
        dao = &source;
        revision = atRevision;
        built = true;
    }

    // Empty containers, their memory given back (clear() keeps a QList's).
    void reset()
    {
        built = false;
        dao = nullptr;
        phones = {};
        numbers = {};
        std::vector<NumberByEnding>().swap(byEnding);
    }
};

NumberIndexState &numberIndexState()
{
    static NumberIndexState state;
    return state;
}

} // namespace

QList<ZTContactsPhoneModelPtr> ZTContactsNumberIndex::phonesEndingWith(const QString &ending)
{
    if (ending.isEmpty())
        return {};
    const ZTDAO &dao = std::as_const(ZTDAO::DAO());
    NumberIndexState &state = numberIndexState();
    const quint64 revision = ZTDAO::phoneRevision();
    if (!state.built || state.dao != &dao || state.revision != revision)
        state.rebuild(dao, revision);
    auto at = std::lower_bound(state.byEnding.cbegin(), state.byEnding.cend(), ending,
                               [&state](const NumberByEnding &entry, const QString &text) {
                                   return endsBefore(state.numbers.at(entry.order), text);
                               });
    // The run starts there and holds every number ending with the text; each
    // is checked with the lookup's own rule.
    std::vector<qsizetype> orders;
    for (; at != state.byEnding.cend() && state.numbers.at(at->order).endsWith(ending, Qt::CaseSensitive); ++at)
        orders.push_back(at->order);
    std::sort(orders.begin(), orders.end());
    QList<ZTContactsPhoneModelPtr> found;
    found.reserve(qsizetype(orders.size()));
    for (qsizetype order : orders)
        found.append(state.phones.at(order));
    return found;
}

void ZTContactsNumberIndex::clear()
{
    numberIndexState().reset();
}

qsizetype ZTContactsNumberIndex::size()
{
    return numberIndexState().phones.size();
}
