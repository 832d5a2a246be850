// XML Schema built-in types as the service descriptions use them.
// xs:dateTime is time_t (gSOAP's own serializer); xs:duration a signed 64-bit count of milliseconds.
#import "duration.h"

typedef std::string xsd__anyURI;
typedef std::string xsd__token;
typedef std::string xsd__anySimpleType;
