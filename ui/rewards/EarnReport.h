#pragma once
// The resource-earn report the grant and the resource owners send: the analytics vocabularies and
// the typed report asset TrackingResourceEarnAnalytics.
#include "services/analytics/TrackingAnalyticsAssets.h"
#include "services/analytics/TrackingEnum.h"
