// Entry point of the service descriptions that soapcpp2 compiles into one set of serializers and one proxy
// class per service. The device service comes first, so the namespace table is named DeviceBinding.nsmap.
// The SOAP header carries WS-Addressing (wsa5.h) and WS-Security (wsse.h), in that order.
#import "stlvector.h"
#import "wsa5.h"
#import "wsse.h"
#import "common.h"
#import "device.h"
#import "deviceio.h"
#import "media.h"
#import "media2.h"
#import "imaging.h"
#import "ptz.h"
#import "events.h"
#import "plus.h"
