#pragma once

#include "platform/db/core/DataSource.h"

// The catalogs' data source; it behaves as TDataSource.
class TwwDataSource : public TDataSource {
public:
    using TDataSource::TDataSource;
};
