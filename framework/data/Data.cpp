/*
 * Moves the given service into the slot the facade reads.
 */
#include "framework/data/Data.h"

namespace game {

void Data::Initialize(std::shared_ptr<IDataService> service) { service_ = std::move(service); }

}  // namespace game
