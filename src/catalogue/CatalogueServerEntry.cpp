#include "catalogue/CatalogueServer.h"
#include "catalogue/PgCatalogue.h"

namespace {

// The server's catalogue through libpq.
class PgCatalogueServer : public CatalogueServer {
public:
    std::optional<QString> uriProblem(const QString& uri) override { return serverUriProblem(uri); }

    std::unique_ptr<DiskCatalogue> open(const QString& uri, QString& failure) override
    {
        try {
            return std::make_unique<PgCatalogue>(uri);
        } catch (const CatalogueError& error) {
            failure = error.text();
            return nullptr;
        }
    }
};

}  // namespace

// The server module's one entry; the program finds it by name. It lives to the end of the run.
extern "C" Q_DECL_EXPORT CatalogueServer* miltena_catalogue_server()
{
    static PgCatalogueServer server;
    return &server;
}

static_assert(std::is_same_v<decltype(&miltena_catalogue_server), MakeCatalogueServer>);
