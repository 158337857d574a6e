/*
 * Checks the reader and writer of the registry-export text used as the store file, and the case
 * rules of RegDocument. FormatRegText writes a REGEDIT4 header, then one bracketed
 * HKEY_CURRENT_USER section per key, with CR LF line ends. ParseRegText accepts looser hand-typed
 * forms and returns either a document or the number of the first bad line. Its output formats back
 * to the same canonical text. Byte-coded strings become text only when they decode cleanly, and
 * are otherwise kept as data of another type.
 */
#include "common/settings/RegFileFormat.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace hx::common {

namespace {

// The bytes of a store whose lines are given without their CR LF ends.
std::string Lines(std::initializer_list<std::string> lines) {
    // Every line gets CR LF, the last one too, so the text ends with a line end as the store's
    // bytes do.
    std::string text;
    for (const std::string& line : lines)
        text += line + "\r\n";
    return text;
}

}  // namespace

TEST(RegFileFormat, WritesTheRegistryExportForm) {
    RegDocument document;
    // Backslashes and quotes inside a text are escaped on output, as the expected line shows.
    document.SetValue("Software\\Zanmaku\\HX2000\\Settings",
                      RegValue::Text("LogEdit", "C:\\a \"b\" c\\"));
    document.SetValue("Software\\Zanmaku\\HX2000\\Settings", RegValue::Text("Inidir", ""));
    document.SetValue("Software\\Zanmaku\\HX2000\\logWin", RegValue::Dword("logFontSize", 10));
    document.SetValue("Software\\Zanmaku\\HX2000\\logWin",
                      RegValue::Dword("logBackColor", 0xFF00000F));
    // An empty value name is written as @, the key's default value.
    document.SetValue("Software\\Zanmaku\\HX2000\\logWin", RegValue::Text("", "default"));

    // Keys come out in the order first set, each followed by a blank line, and dwords as eight
    // lowercase hex digits.
    EXPECT_EQ(FormatRegText(document),
              Lines({"REGEDIT4", "", "[HKEY_CURRENT_USER\\Software\\Zanmaku\\HX2000\\Settings]",
                     R"("LogEdit"="C:\\a \"b\" c\\")", R"("Inidir"="")", "",
                     "[HKEY_CURRENT_USER\\Software\\Zanmaku\\HX2000\\logWin]",
                     R"("logFontSize"=dword:0000000a)", R"("logBackColor"=dword:ff00000f)",
                     R"(@="default")", ""}));
}

TEST(RegFileFormat, ReadsWhatItWritesAndWhatAUserMayType) {
    const std::string typed =
        "REGEDIT4\n"
        "; kept by hand\n"
        "\n"
        "  [HKEY_CURRENT_USER\\Software\\Zanmaku\\HX2000\\Settings\\]  \n"
        "\"LogEdit\" = \"C:\\Windows\\notepad.exe\"\n"  // single backslashes, as typed
        "\"Quote\"=\"say \\\"hi\\\"\"\n"
        "\"Size\"=DWORD:FF\n"
        "\"Env\"=hex(2):25,00,\\\n"
        "  41,00\n"
        "\"Size\"=dword:00000009\n";  // a later line wins
    // The parser takes LF ends, comment lines, spaces around =, an uppercase DWORD prefix with
    // fewer than eight digits, and a hex line continued with a backslash.
    const RegParse parsed = ParseRegText(typed);
    ASSERT_TRUE(parsed.document) << "line " << parsed.errorLine;
    // The lookup ignores case, and the typed path's trailing backslash is gone.
    const RegKey* key = parsed.document->FindKey("software\\zanmaku\\hx2000\\settings");
    ASSERT_NE(key, nullptr);
    // A lone backslash that starts no known escape is kept as typed.
    EXPECT_EQ(key->Find("LogEdit")->text, "C:\\Windows\\notepad.exe");
    EXPECT_EQ(key->Find("Quote")->text, "say \"hi\"");
    // The later Size line wins, so the value is 9 and not 0xFF.
    EXPECT_EQ(key->Find("size")->dword, 9u);
    // hex(2) data is held as RegType::Other and not decoded.
    EXPECT_EQ(key->Find("Env")->type, RegType::Other);

    // Written back in the canonical form, and read again to the same document.
    const std::string canonical = FormatRegText(*parsed.document);
    EXPECT_NE(canonical.find(R"("LogEdit"="C:\\Windows\\notepad.exe")"), std::string::npos);
    // The continued bytes are joined onto one line when written again.
    EXPECT_NE(canonical.find(R"("Env"=hex(2):25,00,41,00)"), std::string::npos);
    const RegParse again = ParseRegText(canonical);
    ASSERT_TRUE(again.document);
    // Parsing the canonical form and formatting it again gives identical bytes.
    EXPECT_EQ(FormatRegText(*again.document), canonical);
}

TEST(RegFileFormat, StringDataWrittenAsBytesReadsAsText) {
    struct Case {
        const char* what;
        std::string data;
        std::optional<std::string> text;  // none: kept as data of another type
    };
    // Only hex(1) data becomes text, and only when it decodes as UTF-8 or as CP932 and holds no
    // line break or inner NUL. One trailing NUL is dropped, and it may be absent.
    const Case cases[] = {
        {"UTF-8, as this program writes", "hex(1):ed,95,9c,2f,41,00", "한/A"},
        {"CP932, as another writer may", "hex(1):93,fa,96,7b,00", "日本"},
        {"over two lines", "hex(1):41,\\\n  42,00", "AB"},
        {"no terminating NUL", "hex(1):41,42", "AB"},
        {"line break inside", "hex(1):41,0a,42,00", std::nullopt},
        {"NUL inside", "hex(1):41,00,42,00", std::nullopt},
        {"neither UTF-8 nor CP932", "hex(1):ff,ff,00", std::nullopt},
        {"another type", "hex(2):41,00", std::nullopt},
    };
    for (const Case& c : cases) {
        const RegParse parsed =
            ParseRegText("REGEDIT4\n[HKEY_CURRENT_USER\\A]\n\"V\"=" + c.data + "\n");
        ASSERT_TRUE(parsed.document) << c.what;
        const RegValue* value = parsed.document->FindValue("A", "V");
        ASSERT_NE(value, nullptr) << c.what;
        if (c.text) {
            EXPECT_EQ(value->type, RegType::Text) << c.what;
            EXPECT_EQ(value->text, *c.text) << c.what;
        } else {
            EXPECT_EQ(value->type, RegType::Other) << c.what;
        }
    }
}

TEST(RegFileFormat, AVeryLongValueRoundTrips) {
    RegDocument document;
    // 1 << 20 is 1048576 characters; a backslash and a quote appended after them check escaping at
    // the very end of a long value.
    const std::string longText(1 << 20, 'x');
    document.SetValue("Software\\A", RegValue::Text("Long", longText + "\\\""));
    const RegParse parsed = ParseRegText(FormatRegText(document));
    ASSERT_TRUE(parsed.document);
    EXPECT_EQ(parsed.document->FindValue("Software\\A", "Long")->text, longText + "\\\"");
}

TEST(RegFileFormat, RefusesTextsThatAreNoStoreAndNamesTheLine) {
    const std::string key = "[HKEY_CURRENT_USER\\Software\\Zanmaku\\HX2000\\Settings]";
    struct Case {
        const char* what;
        std::string text;
        int line;
    };
    const Case cases[] = {
        {"garbage line", Lines({"REGEDIT4", "", key, "\"A\"=\"1\"", "garbage"}), 5},
        {"value before any key", Lines({"REGEDIT4", "\"A\"=\"1\""}), 2},
        {"no header", Lines({key, "\"A\"=\"1\""}), 1},
        {"newer export header", Lines({"Windows Registry Editor Version 5.00", "", key}), 1},
        {"another hive", Lines({"REGEDIT4", "[HKEY_LOCAL_MACHINE\\Software]"}), 2},
        {"hive prefix glued to a name", Lines({"REGEDIT4", "[HKEY_CURRENT_USERX\\A]"}), 2},
        {"key deletion form", Lines({"REGEDIT4", "[-HKEY_CURRENT_USER\\Software]"}), 2},
        {"value deletion form", Lines({"REGEDIT4", key, "\"A\"=-"}), 3},
        {"unclosed key", Lines({"REGEDIT4", "[HKEY_CURRENT_USER\\Software"}), 2},
        {"unclosed text", Lines({"REGEDIT4", key, "\"A\"=\"1"}), 3},
        {"unclosed name", Lines({"REGEDIT4", key, "\"A=\"1\""}), 3},
        {"text then more", Lines({"REGEDIT4", key, "\"A\"=\"1\" x"}), 3},
        {"no equals sign", Lines({"REGEDIT4", key, "\"A\" \"1\""}), 3},
        {"dword of nine digits", Lines({"REGEDIT4", key, "\"A\"=dword:000000001"}), 3},
        {"dword not hexadecimal", Lines({"REGEDIT4", key, "\"A\"=dword:12g4"}), 3},
        {"empty dword", Lines({"REGEDIT4", key, "\"A\"=dword:"}), 3},
        {"bad hex bytes", Lines({"REGEDIT4", key, "\"A\"=hex:1,234"}), 3},
        {"unquoted data", Lines({"REGEDIT4", key, "\"A\"=10"}), 3},
    };
    for (const Case& c : cases) {
        const RegParse parsed = ParseRegText(c.text);
        // A failure gives no document at all, not a part of one.
        EXPECT_FALSE(parsed.document) << c.what;
        EXPECT_EQ(parsed.errorLine, c.line) << c.what;
    }
}

TEST(RegFileFormat, AnEmptyTextIsAnEmptyStore) {
    // A wholly empty text, a lone line end, and a header with no keys each parse to a document
    // with no keys.
    for (const std::string text : {"", "\r\n", "REGEDIT4\r\n\r\n"}) {
        const RegParse parsed = ParseRegText(text);
        ASSERT_TRUE(parsed.document) << text;
        EXPECT_TRUE(parsed.document->keys().empty());
    }
}

TEST(RegDocument, NamesMatchWithoutCaseAndKeepTheirFirstSpelling) {
    RegDocument document;
    document.SetValue("Software\\HX\\SETTINGS", RegValue::Text("RBTNow2", "0"));
    // A second write to the same key and value in another case replaces the data but keeps the
    // first spelling of both.
    document.SetValue("software\\hx\\settings", RegValue::Text("RBTnow2", "1"));
    document.SetValue("Software\\HX\\Settings\\Smtp", RegValue::Text("a", "b"));
    document.SetValue("Software\\HX\\Window\\Sql", RegValue::Dword("Column(0)", 1));
    document.SetValue("Software\\HX\\WINDOW", RegValue::Dword("MTBar1Top", 2));

    // Four keys: SETTINGS, its Smtp subkey, Window\Sql and Window. The first two SetValue calls
    // share one key.
    ASSERT_EQ(document.keys().size(), 4u);
    EXPECT_EQ(document.keys()[0].path, "Software\\HX\\SETTINGS");
    ASSERT_EQ(document.keys()[0].values.size(), 1u);
    EXPECT_EQ(document.keys()[0].values[0].name, "RBTNow2");
    EXPECT_EQ(document.keys()[0].values[0].text, "1");
    // A new key takes the spelling of the keys already holding its leading components.
    EXPECT_EQ(document.keys()[1].path, "Software\\HX\\SETTINGS\\Smtp");
    // WINDOW is a new key, yet it takes the spelling Window from Window\Sql, which already held
    // that component; keys stay in the order they were created.
    EXPECT_EQ(document.keys()[3].path, "Software\\HX\\Window");
}

}  // namespace hx::common
