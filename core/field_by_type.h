// Persistent fields declared by the name of their field class, for screens that build a dataset's fields at
// run time (the lists editor gives its two datasets Name_a and Name_e this way).
#pragma once

#include <string_view>

namespace lib {
class Tx60ADODataSet;
}

namespace core {

// Declares field FieldName on DataSet (before it opens) with the type named by AccessTypeName on a database
// file (IsAccess) or ServerTypeName on a server database; "TWideStringField" with an empty ServerTypeName
// serves both. Known names: TIntegerField, TWideStringField, TStringField, TMemoField, TWideMemoField,
// TWordField, TSmallintField, TBooleanField, TBCDField (letter case ignored); Size counts for the two
// string fields. Any other name declares nothing. NamePrefix named the design-time component and has no
// use here. Always true.
bool AddFieldByType(lib::Tx60ADODataSet& DataSet, std::string_view NamePrefix, std::string_view FieldName,
                    std::string_view AccessTypeName, std::string_view ServerTypeName, int Size);

}  // namespace core
