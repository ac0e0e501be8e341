#pragma once

#include <string>

#include "infocenter/db/DBEntity.h"
#include "infocenter/recordset/ICRecordSet.h"

namespace VornTest
{

// The first column of the first row of a query, as text ("" when there is none).
inline std::string QueryText(VornInfoCenter::DBEntity* db, const char* sql)
{
    VornInfoCenter::CICRecordSet* rs = db->CreateRecordSet1(sql);
    std::string text;
    if (rs->IsValid() && rs->NextRow() == 0)
        text = (*rs)[0].GetText();
    db->DeleteRecordSet(rs);
    return text;
}

inline int QueryInt(VornInfoCenter::DBEntity* db, const char* sql)
{
    return std::stoi("0" + QueryText(db, sql));
}

} // namespace VornTest
