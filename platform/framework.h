// The application-framework half of the platform, as program code includes it.
#pragma once

#include "platform/win32.h"

#include "platform/framework/Debug.h"
#include "platform/framework/RuntimeClass.h"
#include "platform/framework/Object.h"
#include "platform/framework/String.h"
#include "platform/framework/Geometry.h"
#include "platform/framework/Exceptions.h"
#include "platform/framework/Templates.h"
#include "platform/framework/Arrays.h"
#include "platform/framework/Lists.h"
#include "platform/framework/Maps.h"
#include "platform/framework/File.h"
#include "platform/framework/MemFile.h"
#include "platform/framework/SharedFile.h"
#include "platform/framework/StdioFile.h"
#include "platform/framework/FileFind.h"
#include "platform/framework/Archive.h"
