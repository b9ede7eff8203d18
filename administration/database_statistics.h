// The statistics the query planner chooses its indexes by. Without them SQLite may walk every insured bill
// through the bill-type index to sum one patient's day; with them, and as the books grow, it reads the
// patient's own bills. They are gathered when a database is created or migrated (all of them), when the
// schema upgrade ran, and whenever the program opens the database (only the tables whose statistics are
// missing or no longer fit their size: cheap when nothing changed).
//
// SQLite: ANALYZE under an analysis limit, so that even a table of millions of rows is sampled in moments.
// PostgreSQL: ANALYZE after creation and migration; afterwards its autovacuum keeps them.
#pragma once

namespace db {
class Connection;
}

namespace admin {

// Every table's statistics, gathered now.
void GatherStatistics(db::Connection& Conn);
// The statistics of the tables whose row count has moved away from what their statistics say (by half or
// twice as much), or that have none and hold rows. Nothing on PostgreSQL.
void RefreshStaleStatistics(db::Connection& Conn);

}  // namespace admin
