#pragma once

// HTTP for the game: one client polled by the frame loop, requests owned by their widgets.
#include "engine/net/curl_transport.hpp"
#include "engine/net/fake_http_transport.hpp"
#include "engine/net/http_client.hpp"
#include "engine/net/http_response.hpp"
