#pragma once
// Rows of text data tables, and the field reader their parsers share.
//
// Table text: one row per line (CR, LF or CR LF); empty lines and lines whose first character is
// '#' are skipped; fields are separated by tabs and each field loses every double quote at both
// of its ends, nothing else. Column 0 is never read; column 1 is the row id.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tw::fw {

class IDataRow {
public:
    virtual ~IDataRow() = default;
    virtual int Id() const = 0;
    // Fills the row from one line of its table. On failure returns false with error set; an error
    // that starts with "column N: " (DataRowReader's form) tells the loader which column failed.
    virtual bool ParseDataRow(const std::string& line, std::string& error) = 0;
    // After a parse that succeeded: a problem that leaves the row usable (a value its readers
    // replace with a fallback), which the loader reports with file and line. Empty: none.
    virtual std::string Warning() const { return {}; }
};

// Splits a line into fields and converts them, keeping the first error with its column:
//   DataRowReader r(line);
//   r.Int(1, m_Id); r.String(2, AssetName); r.Float(6, Volume);
//   return r.Finish(error);
// After the first failure further reads leave their outputs untouched.
class DataRowReader {
public:
    explicit DataRowReader(std::string_view line);

    std::size_t Count() const { return m_Fields.size(); }
    // The field, or an empty string when the row is shorter (no error: use String() to require it).
    const std::string& Field(std::size_t column) const;

    // Each returns false (and records "column N: ...") when the column is missing or does not
    // convert. Numbers may carry surrounding spaces; booleans are "True" / "False" in any case.
    bool String(std::size_t column, std::string& out);
    bool Int(std::size_t column, int& out);
    bool Float(std::size_t column, float& out);
    bool Bool(std::size_t column, bool& out);
    // For parsers that convert a field themselves (big numbers, lists): records the failure.
    void Fail(std::size_t column, const std::string& what);

    bool Ok() const { return m_Error.empty(); }
    const std::string& Error() const { return m_Error; }
    int ErrorColumn() const { return m_ErrorColumn; }
    // Ok(); otherwise copies the error into error.
    bool Finish(std::string& error) const;

    // The conversions on their own, for values that are not columns (list items).
    static bool ParseInt(std::string_view text, int& out);
    static bool ParseFloat(std::string_view text, float& out);
    static bool ParseBool(std::string_view text, bool& out);
    // Split at tabs and trim double quotes at both ends of each field.
    static std::vector<std::string> SplitFields(std::string_view line);

private:
    bool Has(std::size_t column);

    std::vector<std::string> m_Fields;
    std::string m_Error;
    int m_ErrorColumn = -1;
};

}  // namespace tw::fw
