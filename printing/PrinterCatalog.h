// The installed printers, by device name, in the order the system's spooler lists them.
#pragma once

#include <QStringList>

namespace veltrano::printing {

class PrinterCatalog {
public:
    virtual ~PrinterCatalog() = default;
    virtual QStringList DeviceNames() const = 0;
};

// The printers of the system's spooler (QPrinterInfo::availablePrinters()).
class SystemPrinterCatalog final : public PrinterCatalog {
public:
    QStringList DeviceNames() const override;
};

// A fixed list, for tests and for callers that already hold one.
class FixedPrinterCatalog final : public PrinterCatalog {
public:
    explicit FixedPrinterCatalog(QStringList names) : names_(std::move(names)) {}
    QStringList DeviceNames() const override { return names_; }

private:
    QStringList names_;
};

}  // namespace veltrano::printing
