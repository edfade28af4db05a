'use strict';
// What every seed starts from: the viewer (the person every default token
// belongs to) with a profile in one organization.

const { at } = require('./time');

function seedBase(store) {
  const viewer = store.insert('User', {
    email: 'dana.whitfield@northwind.example',
    fullName: 'Dana Whitfield',
    createdAt: at(0),
  });
  const organization = store.insert('Organization', { name: 'Northwind Analytics', context: null, createdAt: at(1) });
  const viewerProfile = store.insert('Profile', {
    organizationId: organization.id,
    userId: viewer.id,
    fullName: viewer.fullName,
    emailAddress: viewer.email,
    state: 'ACTIVE',
    kind: 'EMPLOYEE',
    position: 'Head of Compliance',
    additionalEmailAddresses: [],
    contractStartDate: '2021-03-01',
    contractEndDate: null,
    role: 'OWNER',
    createdAt: at(2),
  });
  return { organizationId: organization.id, viewerUserId: viewer.id, viewerProfileId: viewerProfile.id };
}

module.exports = { seedBase };
