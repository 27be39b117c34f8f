/*
 * Tests Lv2Options::maximumBlockLength against LV2 options arrays mapped through an Lv2UridMap.
 * The first test covers each encoding of the maxBlockLength value by atom type and byte size, and
 * expects either a length or nullopt. The second covers the fall back to nominalBlockLength when
 * the maximum is missing or unusable, including an empty array and a null pointer. The last checks
 * the URID map's round trip.
 */
#include "lv2/Lv2Options.h"
#include "lv2/Lv2UridMap.h"

#include <lv2/atom/atom.h>
#include <lv2/buf-size/buf-size.h>

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

// Block lengths as hosts send them: each its own way, Audacity's 8-byte atom:Int among them.
namespace
{
// One encoding: a label for failures, the atom type URI, the raw value bytes, and the length
// expected or nullopt where the value must be rejected.
struct Encoded
{
    const char* name;
    const char* type;
    std::vector<unsigned char> bytes;
    std::optional<std::int64_t> expected;
};

// Copies the value's bytes in the machine's own byte order, as a host passes a pointer to its own
// variable.
template <typename T>
std::vector<unsigned char> bytesOf (T value)
{
    std::vector<unsigned char> b (sizeof (T));
    std::memcpy (b.data(), &value, sizeof (T));
    return b;
}
} // namespace

TEST (Lv2Options, ReadsABlockLengthInEveryEncodingHostsUse)
{
    // Int and Long are each accepted at 4 and 8 bytes. Floats and Doubles are accepted only when
    // whole and finite, so 1024.0f gives 1024 while 100.5f and infinity are rejected. Three bytes
    // are rejected whatever they hold, as are zero, negative values and a String of digits.
    const Encoded cases[] = {
        { "Int, 4 bytes", LV2_ATOM__Int, bytesOf<std::int32_t> (512), 512 },
        { "Int, 8 bytes (Audacity)", LV2_ATOM__Int, bytesOf<std::int64_t> (1048576), 1048576 },
        { "Long, 8 bytes", LV2_ATOM__Long, bytesOf<std::int64_t> (4096), 4096 },
        { "Long, 4 bytes", LV2_ATOM__Long, bytesOf<std::int32_t> (256), 256 },
        { "Float", LV2_ATOM__Float, bytesOf<float> (1024.0f), 1024 },
        { "Double", LV2_ATOM__Double, bytesOf<double> (2048.0), 2048 },
        { "Float with a fraction", LV2_ATOM__Float, bytesOf<float> (100.5f), std::nullopt },
        { "Float, not finite", LV2_ATOM__Float, bytesOf<float> (std::numeric_limits<float>::infinity()), std::nullopt },
        { "Int, 3 bytes", LV2_ATOM__Int, { 0, 2, 0 }, std::nullopt },
        { "Int, zero", LV2_ATOM__Int, bytesOf<std::int32_t> (0), std::nullopt },
        { "Int, negative", LV2_ATOM__Int, bytesOf<std::int32_t> (-64), std::nullopt },
        { "a String", LV2_ATOM__String, { '5', '1', '2', 0 }, std::nullopt },
    };

    Lv2UridMap uris;
    auto& map = uris.mapFeature;
    for (const auto& c : cases)
    {
        // The size field comes from the byte count, so the 3-byte case reports 3. It ends with the
        // zero-keyed terminator.
        const LV2_Options_Option options[] = {
            { LV2_OPTIONS_INSTANCE, 0, map.map (map.handle, LV2_BUF_SIZE__maxBlockLength), (std::uint32_t) c.bytes.size(),
              map.map (map.handle, c.type), c.bytes.data() },
            { LV2_OPTIONS_INSTANCE, 0, 0, 0, 0, nullptr },
        };
        EXPECT_EQ (Lv2Options::maximumBlockLength (options, map), c.expected) << c.name;
    }
}

TEST (Lv2Options, TakesTheNominalLengthWhereNoMaximumIsGiven)
{
    Lv2UridMap uris;
    auto& map = uris.mapFeature;
    const std::int32_t nominal = 960, bad = -1;
    // value is taken by reference so that the option points at the named locals nominal and bad,
    // not at a temporary that would die after the call.
    const auto option = [&] (const char* key, const std::int32_t& value) {
        return LV2_Options_Option { LV2_OPTIONS_INSTANCE, 0, map.map (map.handle, key), sizeof (value), map.map (map.handle, LV2_ATOM__Int), &value };
    };
    const LV2_Options_Option terminator { LV2_OPTIONS_INSTANCE, 0, 0, 0, 0, nullptr };

    const LV2_Options_Option nominalOnly[] = { option (LV2_BUF_SIZE__nominalBlockLength, nominal), terminator };
    EXPECT_EQ (Lv2Options::maximumBlockLength (nominalOnly, map), 960);

    // A maximum of -1 is unusable, so the nominal 960 that follows is taken instead.
    const LV2_Options_Option unusableMaximum[] = { option (LV2_BUF_SIZE__maxBlockLength, bad), option (LV2_BUF_SIZE__nominalBlockLength, nominal), terminator };
    EXPECT_EQ (Lv2Options::maximumBlockLength (unusableMaximum, map), 960);

    const LV2_Options_Option none[] = { terminator };
    EXPECT_EQ (Lv2Options::maximumBlockLength (none, map), std::nullopt);
    // A null options pointer gives nullopt, the same as an array holding only the terminator.
    EXPECT_EQ (Lv2Options::maximumBlockLength (nullptr, map), std::nullopt);
}

TEST (Lv2UridMap, GivesEachUriOneIdAndBack)
{
    Lv2UridMap uris;
    auto& map = uris.mapFeature;
    const auto a = map.map (map.handle, LV2_ATOM__Int);
    const auto b = map.map (map.handle, LV2_ATOM__Float);
    // IDs are non-zero, distinct per URI and stable on repeat. unmap gives back the URI string, an
    // ID never handed out (999, after two mappings) gives nullptr, and mapping nullptr gives 0.
    EXPECT_NE (a, 0u);
    EXPECT_NE (a, b);
    EXPECT_EQ (map.map (map.handle, LV2_ATOM__Int), a);
    EXPECT_STREQ (uris.unmapFeature.unmap (uris.unmapFeature.handle, b), LV2_ATOM__Float);
    EXPECT_EQ (uris.unmapFeature.unmap (uris.unmapFeature.handle, 999), nullptr);
    EXPECT_EQ (map.map (map.handle, nullptr), 0u);
}
